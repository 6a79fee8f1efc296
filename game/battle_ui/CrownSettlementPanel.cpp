/*
 * OnCrownEnter fills the panel and books the coins at once, then chains delayed steps: the
 * entrance clip, the lottery buff in OnDouble, and last the callback. OnDouble works from the
 * dollar amount set at the start and returns how long to wait before the callback. OnDouble and
 * OnSettle both reach the battle through view, which OnCrownEnter does not set.
 */
#include "game/battle_ui/CrownSettlementPanel.h"

#include "engine/Core/Transform.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "game/shooting/HudLookups.h"
#include "game/battle_ui/SettleCommon.h"
#include "game/menus/UIManager.h"
#include "game/data/DataManager.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(CrownSettlementPanel, "CrownSettlementPanel")

namespace {
constexpr std::int32_t SHOTGUN = 2;
constexpr const char* ENTER_CLIP = "CrownEnterNewAni";
}  // namespace

std::int32_t CrownSettlementPanel::SettleCoin(const KT::Data::PlayerShootParam& result) const {
  // Medal coins depend on the recorded level, not on the challenge passed to OnCrownEnter.
  return settle::MedalCoins(settle::RecordedLevel(), result.phase, true);
}

void CrownSettlementPanel::OnCrownEnter(const KT::Data::PlayerShootParam& result,
                                        const kelvo::ChallengeDataDefine& challenge,
                                        engine::Action<> callback) {
  if (engine::Button* b = mButton.Get()) {
    // Clears earlier listeners so that a repeated enter does not stack callbacks; an empty
    // callback leaves the button with none.
    b->onClick.RemoveAllListeners();
    if (callback) b->onClick.AddListener(callback);
  }
  hud::SetText(score.Get(), std::to_string(result.score));
  dollar = SettleCoin(result);
  UIManager::TempCoins(UIManager::TempCoins() + dollar);
  hud::SetText(coins.Get(), std::to_string(dollar));
  hud::SetText(textScore.Get(), "SCORE");
  param_ = result;

  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* level = tables ? tables->GetLevelByID(challenge.ID) : nullptr;
  // Without tables or a row for this level, the panel falls back to the hearts.
  if (level && level->fittedWeapon == SHOTGUN) {
    hud::SetActive(go_energy.Get(), true);
    hud::SetActive(go_energy_Bg.Get(), true);
    engine::Transform* cells = go_energy.Get() ? go_energy.Get()->GetTransform() : nullptr;
    engine::Transform* backs = go_energy_Bg.Get() ? go_energy_Bg.Get()->GetTransform() : nullptr;
    // Lights one cell per crownPower point, limited by the cells present: crownPower 3 with five
    // cells lights 0 to 2. The backs are bounded separately because their child count may differ.
    for (int i = 0; cells && i < cells->GetChildCount() && i < level->crownPower; ++i) {
      hud::SetActive(cells->GetChild(i)->GetGameObject(), true);
      if (backs && i < backs->GetChildCount()) hud::SetActive(backs->GetChild(i)->GetGameObject(), true);
    }
  } else {
    hud::SetActive(go_heart.Get(), true);
    hud::SetActive(go_heart_Bg.Get(), true);
  }

  auto enter = [this, callback] {
    const float length = hud::PlayClip(mAni.Get(), ENTER_CLIP);
    // With a returned clip length of 2 s, OnDouble runs 4.5 s after OnCrownEnter: 1.5 before the
    // clip, 2 for it and 1 after. The callback then waits for the time OnDouble returns.
    engine::Tween::DelayedCall(length + 1.0f, engine::Action<>(this, [this, callback] {
                                 const float tip = OnDouble();
                                 engine::Tween::DelayedCall(tip, engine::Action<>(this, [callback] {
                                                              if (callback) callback();
                                                            }));
                               }));
  };
  engine::Tween::DelayedCall(1.5f, engine::Action<>(this, std::move(enter)));
}

float CrownSettlementPanel::OnDouble() {
  const settle::DoubleTips tips{doubleTips.Get(), buff_1_new.Get(), buff_2_new.Get()};
  return settle::ApplyLotteryBuff(view.Get(), tips, dollar, coins.Get());
}

void CrownSettlementPanel::OnSettle() {
  if (ShootView* v = view.Get()) v->OnSettle();
}

void CrownSettlementPanel::PlayFX() {
  engine::GameObject* tmpl = fx.Get();
  if (!tmpl) return;
  // Each call makes its own copy under this panel and leaves the template untouched.
  engine::GameObject* made = engine::Instantiate(tmpl, GetTransform(), false);
  if (engine::ParticleSystem* particles =
          made ? made->GetComponentInChildren<engine::ParticleSystem>() : nullptr)
    particles->Play();
}

void CrownSettlementPanel::PlaySound(int sound) { settle::PlaySound(sound); }
