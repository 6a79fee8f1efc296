/*
 * OnInit draws the hearts as they stood before the loss, schedules the heart-break animation and
 * takes the stamina point at once, without waiting for the animation. The order matters: the
 * hearts are read from the saved stamina that OnPhysiclValueChange then lowers. Replay goes
 * through the battle view's mediator to a level reload, and close only runs the stored callback.
 */
#include "game/battle_ui/FailPanel.h"

#include <algorithm>

#include "engine/Animation/Animation.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Tween/Tween.h"
#include "game/menus/BattleLeave.h"
#include "game/shooting/HudLookups.h"
#include "game/core/KT/Util/Utils.h"
#include "game/core/Startup/Global.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(FailPanel, "FailPanel")

namespace {
// Counts as 0 without a player, which shows no full hearts and hides the replay button.
std::int32_t SavedStamina() { return kelvo::Player::HasInstance() ? kelvo::Player::Instance().GetHp() : 0; }
}  // namespace

void FailPanel::Awake() {
  if (engine::Button* b = btnRePlay.Get())
    b->onClick.AddListener(engine::Action<>(this, &FailPanel::OnClickReplay));
  if (engine::Button* b = btnClose.Get())
    b->onClick.AddListener(engine::Action<>(this, &FailPanel::OnClickClose));
}

// ltd holds whichever delayed step is pending, so one kill stops the chain at either stage.
void FailPanel::OnDestroy() { engine::Tween::Kill(ltd); }

engine::GameObject* FailPanel::HeartAt(const std::vector<engine::Ref<engine::GameObject>>& row,
                                       std::int32_t i) const {
  // An index outside the row gives null, so a row may hold fewer hearts than there are stamina
  // points.
  return i >= 0 && static_cast<std::size_t>(i) < row.size() ? row[static_cast<std::size_t>(i)].Get()
                                                            : nullptr;
}

void FailPanel::OnInit(KT::Data::PlayerProxy* records, ShootView* battleView, engine::Action<> callback) {
  doJob = std::move(callback);
  pProxy = records;
  view = battleView;
  if (records) {
    records->changeParam();
    hud::SetText(mTextLv.Get(), std::to_string(records->param().choosenFieldID));
  }
  const std::int32_t stamina = std::clamp(SavedStamina(), 0, Global::physicalStandard);
  // Index of the heart being lost: with stamina 3, hearts 0 to 2 show and heart 2 breaks. Its gray
  // twin is hidden until the break has played.
  const std::int32_t last = std::max(stamina - 1, 0);
  hud::SetActive(HeartAt(mTransGrayHeart, last), false);
  for (std::size_t i = 0; i < mTrans.size(); ++i)
    hud::SetActive(mTrans[i].Get(), static_cast<std::int32_t>(i) < stamina);
  if (stamina > 0) {
    engine::Animation* panelClip = GetGameObject()->GetComponent<engine::Animation>();
    const float enter = hud::ClipLength(panelClip, "FailPanelAni");
    // Kept as references, not raw pointers, because the delayed steps look the hearts up later.
    engine::Ref<engine::GameObject> heart = HeartAt(mTrans, last);
    engine::Ref<engine::GameObject> gray = HeartAt(mTransGrayHeart, last);
    auto breakHeart = [this, heart, gray] {
      engine::GameObject* h = heart.Get();
      const float length =
          hud::PlayClip(h ? h->GetComponent<engine::Animation>() : nullptr, "PhysiclHeartAni");
      // Replaces the handle of the step now running, so OnDestroy can reach this second wait too.
      ltd = engine::Tween::DelayedCall(length,
                                       engine::Action<>(this, [gray] { hud::SetActive(gray.Get(), true); }));
    };
    ltd = engine::Tween::DelayedCall(enter, engine::Action<>(this, std::move(breakHeart)));
  }
  OnPhysiclValueChange();
}

void FailPanel::OnPhysiclValueChange() {
  // Tested before the point is taken; afterwards the value would be below the standard and the
  // clock would keep its old start.
  if (PhysicalContrl::physicalVaule() >= Global::physicalStandard) {
    // Regeneration counts from this loss.
    PhysicalContrl::preTimeStamp() = KT::Util::Utils::GetCurrentTimeUnix();
    engine::PlayerPrefs::SetInt(Global::timeStampChange, PhysicalContrl::preTimeStamp());
  }
  const std::int32_t before = SavedStamina();
  // The live value and the saved player get the same result: 3 becomes 2, and 0 stays 0.
  const std::int32_t stamina = std::max(before - 1, 0);
  PhysicalContrl::physicalVaule() = stamina;
  if (kelvo::Player::HasInstance()) kelvo::Player::Instance().SetHp(stamina);
  // Compares the value from before the loss: 1 means the last point has just been spent, so no
  // replay is offered.
  if (before <= 1)
    if (engine::Button* b = btnRePlay.Get()) hud::SetActive(b->GetGameObject(), false);
}

void FailPanel::OnClickReplay() {
  if (pProxy) Replay(pProxy->param().choosenFieldID);
}

void FailPanel::Replay(std::int32_t level) {
  ShootView* v = view.Get();
  ShootMediator* mediator = v ? v->mMediator : nullptr;
  if (!mediator) return;
  // The level is captured by value and the string argument ignored, so the reload does not need
  // this panel when the mediator runs the action.
  mediator->OnReplay(engine::Action<std::string>([level](std::string) { battleleave::ReloadLevel(level); }));
}

void FailPanel::OnClickClose() {
  if (doJob) doJob();
}
