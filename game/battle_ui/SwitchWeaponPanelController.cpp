/*
 * Builds the weapon list at each opening, switches on the weapon in use and passes a player's
 * choice to the battle data source. OnEnter makes the items, selects with events suppressed, then
 * plays the close clip backwards. OnExit plays it forwards, and Destroy starts the items' own
 * exits. Items outlive their opening: the next BuildList moves them to leaving_ and releases those
 * that have finished.
 */
#include "game/battle_ui/SwitchWeaponPanelController.h"

#include <algorithm>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationState.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"
#include "game/loading/SoundManager.h"

namespace {
using Tag = Vanto::GlobalConstans::UITag;

void ClickSound() { KT::Sound::SoundManager::Instance().Play("UI_BUTTON", KT::Sound::MuteType::SoundEff, false, 1.0f); }
}  // namespace

void SwitchWeaponPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  // The panel's first child is the frame, and both the button and the list are searched below it.
  engine::Transform* frame = root && root->GetTransform()->GetChildCount() > 0 ? root->GetTransform()->GetChild(0) : nullptr;
  if (!frame) {
    engine::Log::Error("SwitchWeaponPanelController: the panel has no frame; no close button, no list");
    return;
  }
  if (engine::Transform* close = frame->Find("CloseButton")) {
    closeButton = close->GetGameObject()->GetComponent<engine::Button>();
    if (engine::Button* b = closeButton.Get()) {
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(Bound([this] { OnClose(); }));
    }
  }
  if (engine::Transform* content = frame->Find("Scroll View/Viewport/Content"))
    toggleGroup = content->GetGameObject()->GetComponent<engine::ToggleGroup>();
  if (!toggleGroup) engine::Log::Error("SwitchWeaponPanelController: no toggle group at \"Scroll View/Viewport/Content\"");
}

void SwitchWeaponPanelController::OnEnter() {
  BuildList();
  BattleDataSource& battle = BattleDataSource::Instance();
  // SetToggle raises the item's event; suppress makes OnToggle ignore it, so opening the panel
  // neither clicks nor switches a weapon.
  suppress = true;
  for (std::size_t i = 0; i < weaponItemArray.size() && i < battle.weaponDataArray.size(); ++i)
    if (battle.weaponDataArray[i].id == battle.useWeaponID) weaponItemArray[i]->SetToggle(true);
  suppress = false;
  PlayClose(true);
}

void SwitchWeaponPanelController::BuildList() {
  // Items still playing their exit stay alive until it has run out.
  leaving_.erase(std::remove_if(leaving_.begin(), leaving_.end(), [](const auto& item) { return item->Finished(); }),
                 leaving_.end());
  // Ownership moves to leaving_ after the sweep above, so items of the last opening are kept at
  // least until the build after this one.
  for (auto& item : weaponItemArray) leaving_.push_back(std::move(item));
  weaponItemArray.clear();
  engine::ToggleGroup* group = toggleGroup.Get();
  engine::Transform* parent = group ? group->GetTransform() : nullptr;
  const std::vector<BattleDataSource::WeaponData>& weapons = BattleDataSource::Instance().weaponDataArray;
  for (const BattleDataSource::WeaponData& data : weapons) {
    std::unique_ptr<SwitchWeaponItemController> item =
        GlobalDataSource::CreatController<SwitchWeaponItemController>(Tag::SwitchWeaponItem, Vanto::ObjectPool::PoolType::UI_Game);
    if (!item) {
      engine::Log::Error("SwitchWeaponPanelController: the item \"NEW_Prefabs/SwitchWeaponItem\" did not load; weapon " +
                         std::to_string(data.id) + " not listed");
      continue;
    }
    item->SetTransform(parent);
    item->Show(data.grade.Get(), data.sprite.Get(), data.name, group);
    // The id is copied for the callback because data refers into the battle's weapon array only
    // during this loop.
    const std::int32_t id = data.id;
    item->toggleEvent = Bound<bool>([this, id](bool value) { OnToggle(value, id); });
    item->Enter();
    weaponItemArray.push_back(std::move(item));
  }
}

// With weapon 3 in use, switching on 5 passes the test, clicks and calls SwitchWeapon(5). An off
// event for 3 that arrives while 3 is still in use stops at the test, so it makes no second click.
void SwitchWeaponPanelController::OnToggle(bool value, std::int32_t weaponId) {
  BattleDataSource& battle = BattleDataSource::Instance();
  if (suppress || weaponId == battle.useWeaponID) return;
  ClickSound();
  if (value) battle.SwitchWeapon(weaponId);
}

void SwitchWeaponPanelController::OnClose() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->CloseController(Tag::SwitchWeapon);
  ClickSound();
}

void SwitchWeaponPanelController::OnExit() { PlayClose(false); }

void SwitchWeaponPanelController::Destroy() {
  UISubController::Destroy();
  // The items are told to exit but stay in weaponItemArray, since their exits still need them
  // alive; BuildList takes them over at the next opening.
  for (auto& item : weaponItemArray) item->Exit();
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::ShowSwitchWeaponBtn);
}

void SwitchWeaponPanelController::PlayClose(bool backwards) {
  engine::Animation* anim = p_animation.Get();
  engine::AnimationState* state = anim ? anim->GetState(Vanto::GlobalConstans::SwitchWeaponCloseAni) : nullptr;
  if (!state) return;
  anim->Play(Vanto::GlobalConstans::SwitchWeaponCloseAni);
  // One clip serves both directions, so time and speed are set on every call. A clip of 0.5 s
  // opens the panel by running from 0.5 to 0 at speed -1, and closes it from 0 to 0.5 at speed 1.
  state->SetTime(backwards ? state->GetLength() : 0.0f);
  state->speed = backwards ? -1.0f : 1.0f;
}
