/*
 * Runs the pop-up that hands over a present and then lets the interrupted level entry go on.
 * OnGiveWeapon or OnGiveCurrency fills in what is shown, and Start ties the one button to the
 * click handler that fits isWeapon, so that flag must be set before Start. The weapon path records
 * ownership first, then enters through DoJob or passes the cell and level to the rating prompt.
 * The coin path hands control to the settle view together with a pointer back to this panel.
 * OnChoise and worker are static, so they need no live panel when the delayed entry view opens.
 */
#include "game/menus/GivingWeaponsPanel.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "game/menus/BattleLeave.h"
#include "game/core/PrventMultipleCall.h"
#include "game/data/BattleEnums.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/EnterViewPanel.h"
#include "game/menus/EvaluateController.h"
#include "game/menus/UISettle.h"

BOLTMERE_REGISTER_COMPONENT(GivingWeaponsPanel, "GivingWeaponsPanel")

namespace {

constexpr const char* PanelClip = "GiveGiftsPanelAni";

void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

void GivingWeaponsPanel::Awake() {
  if (engine::Animation* a = ani.Get()) a->Play(PanelClip);
  KT::Sound::SoundManager::Instance().Play("UI_TURN_OUT", KT::Sound::MuteType::SoundEff, false, 1.0f);
}

void GivingWeaponsPanel::Start() {
  if (engine::Button* b = btn.Get()) {
    b->onClick.RemoveAllListeners();
    // The handler is chosen once; changing isWeapon after this point does not rebind the button.
    b->onClick.AddListener(isWeapon ? engine::Action<>(this, &GivingWeaponsPanel::OnClickWeapon)
                                    : engine::Action<>(this, &GivingWeaponsPanel::OnClickGift));
  }
}

void GivingWeaponsPanel::OnGiveWeapon(std::int32_t id, bool isFree) {
  weaponID = id;
  isPureFree = isFree;
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  // Without a table or a matching row the name is blank, but weaponID is already stored and the
  // click still grants that weapon.
  const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(id) : nullptr;
  if (engine::Text* t = rewardName.Get()) t->SetText(row ? row->name : std::string());
  SetActive(currlevel.Get(), true);
  if (engine::Image* image = gun.Get()) {
    // Only id 2 has its own picture; every other id shows weapon_16, so a further gift weapon
    // needs a new case here.
    image->sprite = id == 2 ? weapon_2 : weapon_16;
    image->SetNativeSize();
  }
  SetActive(img_weapon.Get(), true);
}

void GivingWeaponsPanel::OnGiveCurrency() {
  if (engine::Text* t = rewardName.Get()) t->SetText("GIFT");
  SetActive(currlevel.Get(), false);
  SetActive(img_box.Get(), true);
}

void GivingWeaponsPanel::UseWeapon(std::int32_t id) {
  kelvo::Player& player = kelvo::Player::Instance();
  player.GetWeaponSaveInfo(id);  // a weapon without a saved record would not become owned
  player.SetWeaponOwn(id);
  player.SetWeaponInUse(id);
}

void GivingWeaponsPanel::OnClickWeapon() {
  UseWeapon(weaponID);
  if (isPureFree) {
    DoJob();
  } else {
    // The prompt goes on with the entry after the player's choice.
    EvaluatePromptView::Show(item.Get(), level);
    if (engine::Animation* a = ani.Get()) {
      if (engine::AnimationState* state = a->GetState(PanelClip)) {
        a->Play(PanelClip);
        state->SetTime(state->GetLength());
        state->speed = -1.0f;
      }
    }
  }
  engine::Object::Destroy(GetGameObject());
}

void GivingWeaponsPanel::OnClickGift() {
  // Only the inner part is hidden. The pop-up itself stays alive on this path, because the settle
  // view refers to it through givingWeapon.
  SetActive(go_panel.Get(), false);
  UISettle* view = settle.Get();
  if (!view) {
    engine::Log::Error("GivingWeaponsPanel: no settle view; the coin gift cannot be received");
    return;
  }
  view->GetGameObject()->SetActive(true);
  view->OnSettleRewardCurrency(GiftDollars, 0);
  view->givingWeapon = this;
  view->PalyEnterAni();
}

// Grants the weapon like OnClickWeapon but goes straight to the entry, whatever isPureFree says.
// DoJob still reads item and level after the Destroy call, so this order depends on destruction
// being deferred.
void GivingWeaponsPanel::OnClickOnIOS() {
  UseWeapon(weaponID);
  engine::Object::Destroy(GetGameObject());
  DoJob();
}

// The two steps are independent: with a cell and level 0 only the cell acts, with no cell and
// level 12 only the entry view is opened.
void GivingWeaponsPanel::DoJob() {
  if (ChallengeItem* cell = item.Get()) cell->OnLevelEnter();
  if (level > 0) OnChoise(level);
}

void GivingWeaponsPanel::OnChoise(std::int32_t levelId) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::ChallengeDataDefine* row = tables ? tables->GetChallengeDataByID(levelId) : nullptr;
  auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(EnterViewPath, "",
                                                                             KT::Loader::ResCacheMode(5));
  if (!tmpl) {
    engine::Log::Error(std::string("GivingWeaponsPanel: the entry view \"") + EnterViewPath + "\" did not load");
    return;
  }
  StageWrapperData wrapper;
  // Without a table row challengeData stays empty; the view is still opened, and worker ignores a
  // wrapper in that state.
  if (row) wrapper.challengeData = *row;
  engine::Ref<engine::GameObject> source(tmpl);
  // Not bound to the pop-up: it is gone by the time the view opens.
  engine::Tween::DelayedCall(EnterViewDelay, engine::Action<>([source, wrapper] {
                               // The template is looked up again when the delay ends, as it may be
                               // gone by then; in that case nothing opens.
                               engine::GameObject* t = source.Get();
                               engine::GameObject* copy = t ? engine::Instantiate(t) : nullptr;
                               EnterViewPanel* view = copy ? copy->GetComponent<EnterViewPanel>() : nullptr;
                               if (view)
                                 view->showEnterView(wrapper, engine::Action<StageWrapperData*>(&GivingWeaponsPanel::worker));
                             }));
}

void GivingWeaponsPanel::worker(StageWrapperData* wrapperData) {
  if (!wrapperData || !wrapperData->challengeData) return;
  battleleave::ReloadLevel(wrapperData->challengeData->ID);
}
