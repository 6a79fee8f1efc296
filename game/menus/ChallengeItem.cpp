/*
 * Shows one entry of the level list and opens the level's entry pop-up when tapped.
 * ConfigureCellData stores the wrapper and picks one of four looks (gun, crown, timed or common)
 * from the level row, the medal and the player's highest level. OnClick later works from that
 * stored wrapper, so a cell has to be configured before it is tapped. The tap goes on to
 * OnLevelEnter, either directly or by way of the rating prompt.
 */
#include "game/menus/ChallengeItem.h"

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/RectTransform.h"
#include "game/menus/UIManager.h"
#include "game/core/Startup/Global.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/data/TableData.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/menus/EnterViewPanel.h"
#include "game/menus/EvaluateController.h"
#include "game/menus/CurrencyAniCtrl.h"

BOLTMERE_REGISTER_COMPONENT(ChallengeItem, "ChallengeItem")

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

template <class G>
void ShowWidget(const engine::Ref<G>& widget, bool active) {
  if (widget) widget->GetGameObject()->SetActive(active);
}

void SetNumber(const engine::Ref<engine::Text>& text, std::int32_t n) {
  if (text) text->SetText(std::to_string(n));
}

}  // namespace

// Returns -1 when the tables are not loaded or the level has no row, which keeps "unknown" apart
// from weapon kind 0.
std::int32_t ChallengeItem::FittedWeapon(std::int32_t levelId) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  if (!tables) return -1;
  auto it = tables->_LevelByID.find(levelId);
  return it == tables->_LevelByID.end() ? -1 : it->second->fittedWeapon;
}

void ChallengeItem::Start() {
  if (btn) btn->onClick.AddListener(engine::Action<>(this, &ChallengeItem::OnClick));
}

// The native size is taken after the sprite is assigned, because it follows from that sprite.
void ChallengeItem::SetBackground(engine::Sprite* sprite) {
  if (!Bg) return;
  Bg->GetGameObject()->SetActive(true);
  Bg->sprite = sprite;
  Bg->SetNativeSize();
}

void ChallengeItem::PlayAni(const std::string& clip) {
  if (ani) ani->Play(clip);
}

// The level right after the highest passed one counts as open: with maxLevel 12, level 13 gets the
// normal icon and level 14 the black one. A time limit takes precedence over the weapon kind, and
// a kind other than 0 or 2 leaves the icon as it was.
void ChallengeItem::SetLevelType(const kelvo::ChallengeDataDefine& row, std::int32_t maxLevel) {
  if (!levelInfoImg) return;
  bool locked = row.ID > maxLevel + 1;
  std::int32_t fitted = FittedWeapon(row.ID);
  if (row.ConstraintType == 1) {
    levelInfoImg->sprite = locked ? weapon_time_black : weapon_time;
  } else if (fitted == 2) {
    levelInfoImg->sprite = locked ? weapon_sprayer_black : weapon_sprayer;
  } else if (fitted == 0) {
    levelInfoImg->sprite = locked ? weapon_common_black : weapon_common;
  }
}

// Compares the cell's level with m, the highest level, and c, the current level. With m = 12, cell
// 13 is the next one to play; it plays the unlock clip if c is 0, while with c = 13 the clip goes
// to cell 12, the one just passed. Without a player proxy m is 0, so level 1 is the open one.
void ChallengeItem::ConfigureCellData(const StageWrapperData& w, CurrencyAniCtrl* coinAni) {
  wrapperData = w;
  KT::Data::PlayerProxy* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  const std::int32_t m = proxy ? proxy->GetMaxlevel() : 0;
  const std::int32_t c = Global::currLevel();
  // Without a level row this is a gun cell: it turns from gray to normal once the highest level
  // reaches stageInsertIndex, and the level looks below do not apply.
  if (!w.challengeData) {
    Show(go_Common, false);
    Show(go_Time, false);
    Show(go_Crown, false);
    Show(go_Gun, true);
    Show(gun_normal, m >= w.stageInsertIndex);
    Show(gun_gray, m < w.stageInsertIndex);
    return;
  }
  const kelvo::ChallengeDataDefine& row = *w.challengeData;
  // The looks are all switched off first, so a cell configured again does not keep its former one.
  Show(go_Common, false);
  Show(go_Time, false);
  Show(go_Crown, false);
  Show(go_Gun, false);
  id = row.ID;
  const KT::Data::ShootPhase medal = proxy ? proxy->getMedal(id) : KT::Data::ShootPhase::None;

  // Tested before the time limit, so a crowned timed level shows the crown and stays playable.
  if (medal == KT::Data::ShootPhase::Crown) {
    if (btn) btn->SetInteractable(true);
    Show(go_Crown, true);
    SetNumber(text_Crown, id);
    // Any kind but 0 takes the shotGun sprite, including the -1 for a level without a table row.
    if (levelInfoCrown) levelInfoCrown->sprite = FittedWeapon(id) != 0 ? shotGun_crown : riflt_crown;
    if (id == m && c == m + 1) PlayAni("CrownAni");
  } else if (row.ConstraintType == 1) {
    Show(go_Time, true);
    // Bg and text are pointed at the widgets of the chosen look before SetBackground and SetNumber
    // use them.
    Bg = bg_Time;
    text = text_Time;
    SetNumber(text, id);
    // Both labels are hidden first because the branches below show just one: text_time_open for a
    // passed level, text_Time otherwise.
    ShowWidget(text_time_open, false);
    ShowWidget(text_Time, false);
    if (id == m + 1) {
      ShowWidget(text_Time, true);
      if (btn) btn->SetInteractable(true);
      SetBackground(btn_curr_time.Get());
      if (c == 0) PlayAni("ButtonUnlockAni");
    } else if (id > m + 1) {
      ShowWidget(text_Time, true);
      if (btn) btn->SetInteractable(false);
      SetBackground(btn_later_time.Get());
    } else {
      ShowWidget(text_time_open, true);
      SetNumber(text_time_open, id);
      // A passed timed level cannot be entered again from here, unlike a passed common level,
      // whose button stays active.
      if (btn) btn->SetInteractable(false);
      SetBackground(btn_Pass_time.Get());
      if (c == m + 1 && id == m) PlayAni("ButtonUnlockAni");
    }
  } else {
    Show(go_Common, true);
    text = text_Common;
    Bg = bg_Common;
    SetLevelType(row, m);
    SetNumber(text, id);
    if (id == m + 1) {
      if (btn) btn->SetInteractable(true);
      SetBackground(btn_curr.Get());
      if (c == 0) PlayAni("ButtonUnlockAni");
    } else if (id > m + 1) {
      if (btn) btn->SetInteractable(false);
      SetBackground(btn_later.Get());
    } else {
      if (btn) btn->SetInteractable(true);
      SetBackground(btn_Pass.Get());
      if (c == m + 1 && id == m) PlayAni("ButtonUnlockAni");
    }
    if (Medal) {
      engine::Sprite* sprite = medal == KT::Data::ShootPhase::Gold     ? gold.Get()
                               : medal == KT::Data::ShootPhase::Silver ? silver.Get()
                               : medal == KT::Data::ShootPhase::Copper ? copper.Get()
                                                                       : nullptr;
      Medal->sprite = sprite;
      // Without a medal the image is made fully transparent, so that an image without a sprite
      // draws nothing.
      Medal->color = sprite ? engine::Color::White() : engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    }
  }

  if (coinAni && c != 0 && UIManager::HasTempCurrency()) {
    // Selects the single level whose cell plays the coin animation: with c = 13 that is 12, or 13
    // itself when the next entry is a machine.
    const std::int32_t t = Global::NextIsMachine() ? c : c - 1;
    if (t == id) {
      // Held as a checked reference because the animation controller may be gone when the delay of
      // 0.3 s ends.
      engine::Ref<CurrencyAniCtrl> target(coinAni);
      engine::Tween::DelayedCall(0.3f, engine::Action<>(this, [this, target] {
                                   if (CurrencyAniCtrl* ctrl = target.Get()) ctrl->PlayCurrencyAni(0, this);
                                 }));
    }
  }
}

void ChallengeItem::OnClick() {
  // Drops the pending level-entry call before this tap starts an entry of its own.
  UIManager::CancelCurrCoroutine();
  // Gun cells have no level row, so they skip the rating prompt and go straight to the pop-up.
  if (wrapperData.challengeData && kelvo::Player::HasInstance() &&
      wrapperData.challengeData->ID == kelvo::Player::Instance().GetAssessmentLevel()) {
    // The prompt goes on with this cell's entry after the player's choice.
    EvaluatePromptView::Show(this, 0);
    return;
  }
  OnLevelEnter();
}

// Fills a copy of the pop-up template from the stored wrapper and hangs it beside the
// "GameController" object. If the template does not load, the tap ends with a logged error; if no
// such object is found, the copy stays without that parent.
void ChallengeItem::OnLevelEnter() {
  auto* popup = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>("UnPack/LeveLEnterInfo", "",
                                                                              KT::Loader::ResCacheMode(5));
  engine::GameObject* copy = popup ? engine::Instantiate(popup) : nullptr;
  if (!copy) {
    engine::Log::Error("ChallengeItem: the entry pop-up \"UnPack/LeveLEnterInfo\" did not load");
    return;
  }
  if (auto* view = copy->GetComponent<EnterViewPanel>()) view->showEnterView(wrapperData, itemworker_);
  if (engine::GameObject* controller = engine::GameObject::FindWithTag("GameController")) {
    copy->GetTransform()->SetParent(controller->GetTransform()->GetParent(), false);
  }
  if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->GetTransform())) {
    // Anchors at opposite corners make the pop-up follow its parent's size, and the zero position
    // below centres it there.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
  }
  copy->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Enlarges the button by 5 percent while it is held. OnPointerUp sets the scale to exactly 1
// instead of a remembered value, so the button's resting scale has to be 1.
void ChallengeItem::OnPointerDown(engine::PointerEventData&) {
  if (btn) btn->GetGameObject()->GetTransform()->SetLocalScale({1.05f, 1.05f, 1.05f});
  if (OnClicklight) OnClicklight->SetEnabled(true);
}

void ChallengeItem::OnPointerUp(engine::PointerEventData&) {
  if (btn) btn->GetGameObject()->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  if (OnClicklight) OnClicklight->SetEnabled(false);
}
