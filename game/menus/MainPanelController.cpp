/*
 * Binds the main menu's widgets to the game data and to the screens they open. Init looks the
 * widgets up by path, wires the clicks and fills the message table; the open messages then reveal
 * elements one group at a time, and OnEnter or UpdateGoldShow refreshes the texts. A click on a
 * weapon or gift button swaps the menu for another screen, while the start button runs a chain of
 * gates before it picks one. Visibility changes all go through SetActive, which accepts missing
 * widgets.
 */
#include "game/menus/MainPanelController.h"
#include "game/menus/PanelChild.h"

#include <any>
#include <type_traits>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Sprite.h"
#include "game/menus/LevelSelecter.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/battle/BattleDataSource.h"
#include "game/menus/ADRewardData.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/loading/SoundManager.h"
#include "game/menus/EvaluateController.h"
#include "game/menus/GameQuitPanelController.h"
#include "game/menus/GunAdPanelUICtrl.h"
#include "game/menus/RollerPanelController.h"
#include "game/menus/WeaponStrengthenUICtrl.h"

namespace {

using Tag = Vanto::GlobalConstans::UITag;
using Msg = Vanto::GlobalConstans::UIMessageContent;

void PlayButtonSound() {
  KT::Sound::SoundManager::Instance().Play("UI_BUTTON", KT::Sound::MuteType::SoundEff, false, 1.0f);
}

template <class T>
engine::Ref<T> Child(engine::GameObject* root, const char* path) {
  return menus::PanelChild<T>(root, path, "MainPanelController");
}

// The mini button's parameters: background, icon, action.
std::vector<std::any> ButtonData(const char* background, const char* icon, engine::Action<> action) {
  engine::SpriteAtlas* atlas = GlobalDataSource::Instance().commonlyAtlas();
  // Without an atlas both sprites are empty references, but the list still has three entries, so
  // the action stays in third place.
  auto sprite = [atlas](const char* name) {
    return engine::Ref<engine::Sprite>(atlas ? atlas->GetSprite(name) : nullptr);
  };
  return {std::any(sprite(background)), std::any(sprite(icon)), std::any(std::move(action))};
}

}  // namespace

// The lookups come before the wiring because the button code below tests the references they fill.
// A widget that was not found is skipped, and the rest of the panel still works.
void MainPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  s_userButton = Child<engine::Button>(root, "Use");
  s_hpObj = Child<engine::GameObject>(root, "Hp");
  s_hpText = Child<engine::Text>(root, "Hp/ShowText");
  s_goldObj = Child<engine::GameObject>(root, "Gold");
  s_goldText = Child<engine::Text>(root, "Gold/ShowText");
  s_equipmentButton = Child<AutoLoadMiniPrefabButton>(root, "EquipmentButton");
  s_weaponButton = Child<AutoLoadMiniPrefabButton>(root, "WeaponButton");
  s_enterButton = Child<AutoLoadMiniPrefabButton>(root, "EnterButton");

  if (engine::Button* use = s_userButton.Get()) {
    // Clearing first keeps a repeated Init on the same button from stacking listeners, which would
    // open the quit panel more than once per click.
    use->onClick.RemoveAllListeners();
    use->onClick.AddListener(Bound([] {
      if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
        ui->OpenControllerr<GameQuitPanelController>(Tag::GameQuit);
    }));
  }
  if (AutoLoadMiniPrefabButton* b = s_equipmentButton.Get())
    b->SetData(ButtonData("ButtonBlue", "Gift", Bound([this] { OnClickEquipment(); })));
  if (AutoLoadMiniPrefabButton* b = s_weaponButton.Get())
    b->SetData(ButtonData("ButtonBlue", "Weapon", Bound([this] { OnClickWeapon(); })));
  if (AutoLoadMiniPrefabButton* b = s_enterButton.Get())
    b->SetData(ButtonData("ButtonOrange", "CommonBtnIcon", Bound([this] { OnClickEnter(); })));

  // Handlers are stored by message key, so running Init again replaces them instead of adding
  // duplicates. They read the references when the message arrives, not when they are stored.
  p_messageEventDic[Msg::OpenTitleUseShow] = [this] {
    SetActive(s_userButton ? s_userButton->GetGameObject() : nullptr, true);
  };
  p_messageEventDic[Msg::OpenTitleHpShow] = [this] { SetActive(s_hpObj.Get(), true); };
  p_messageEventDic[Msg::OpenTitleGoldShow] = [this] { SetActive(s_goldObj.Get(), true); };
  p_messageEventDic[Msg::OpenMainButton] = [this] {
    // The gift button follows the reward count each time this message arrives: a count of 0 hides
    // it, 2 shows it. The weapon and start buttons are shown regardless.
    const bool gifts = BattleDataSource::Instance().adRewardData().rewardWeaponCount() != 0;
    SetActive(s_equipmentButton ? s_equipmentButton->GetGameObject() : nullptr, gifts);
    SetActive(s_weaponButton ? s_weaponButton->GetGameObject() : nullptr, true);
    SetActive(s_enterButton ? s_enterButton->GetGameObject() : nullptr, true);
  };
  // Changes the number only; a hidden coin counter stays hidden until OpenTitleGoldShow.
  p_messageEventDic[Msg::UpdateGoldShow] = [this] { SetGoldText(); };
  p_messageEventDic[Msg::OpenWeaponStrength] = [this] { OnClickWeapon(); };
}

// The texts are pulled on entry, so a coin change while the panel is open needs an UpdateGoldShow
// message to appear.
void MainPanelController::OnEnter() {
  UISubController::OnEnter();
  SetHpText();
  SetGoldText();
}

void MainPanelController::Destroy() {
  // Has to run before the base call, while the references still belong to this panel's root. The
  // elements are then off until the open messages choose which of them to show.
  ShowSix(false);
  UISubController::Destroy();
}

void MainPanelController::SetHpText() {
  engine::Text* text = s_hpText.Get();
  if (!text) return;
  const GlobalDataSource& data = GlobalDataSource::Instance();
  // With hp 3 and a maximum of 5 this gives "3/5". The text is set only when it differs, so
  // repeated refreshes leave the widget untouched.
  std::string shown = std::to_string(data.hp()) + "/" + std::to_string(GlobalDataSource::hpMax());
  if (text->GetText() != shown) text->SetText(std::move(shown));
}

void MainPanelController::SetGoldText() {
  engine::Text* text = s_goldText.Get();
  if (!text) return;
  std::string shown = std::to_string(GlobalDataSource::Instance().dollars());
  if (text->GetText() != shown) text->SetText(std::move(shown));
}

// The tag must be the one T is opened under, since IsOpen is asked about that tag to decide
// whether the menu may go away. The order matters: open, check, and only then hide.
template <class T>
void MainPanelController::OpenWeaponScreen(Vanto::GlobalConstans::UITag tag) {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  if (!ui) return;
  ui->OpenControllerr<T>(tag);
  PlayButtonSound();
  if (!ui->IsOpen(tag)) {
    // Hiding the menu for a screen that is not there would leave the player without buttons.
    engine::Log::Warning("MainPanelController: " + Vanto::GlobalConstans::Name(tag) +
                         " did not open; the menu stays");
    return;
  }
  LevelSelecter::HidLevelSelecter();
  ShowSix(false);
  // ShowSix has just hidden the coin counter with the rest; it is turned back on so that the coins
  // stay visible beside the weapon screen.
  SetActive(s_goldObj.Get(), true);
}

void MainPanelController::OnClickEquipment() { OpenWeaponScreen<kelvo::GunAdPanelUICtrl>(Tag::GunAdPanel); }

void MainPanelController::OnClickWeapon() {
  OpenWeaponScreen<kelvo::WeaponStrengthenUICtrl>(Tag::WeaponStrengthenPanel);
}

// The gates run in order and the first that applies ends the click: loading not finished, timed
// level already rewarded, then the choice between the two panels. The sound comes first, so a
// refused click is heard too.
void MainPanelController::OnClickEnter() {
  PlayButtonSound();
  GlobalDataSource& data = GlobalDataSource::Instance();
  if (!data.enterButtonInteractable) {
    data.OpenTip(PleaseWaitTip);
    return;
  }
  const std::int32_t level = GlobalDataSource::currentLevelID();
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::ChallengeDataDefine* row = tables ? tables->GetChallengeDataByID(level) : nullptr;
  // A level with ConstraintType 1 and a gain count of 1 is refused with a tip; with a count of 0
  // it goes on. If the tables or the row are missing, this gate is passed.
  if (row && row->ConstraintType == 1 && kelvo::Player::Instance().GetLevelRewardGainCount(level) >= 1) {
    data.OpenTip(Vanto::GlobalConstans::TimerLevelPassTip);
    return;
  }
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  if (!ui) return;
  // The assessment level opens the evaluation panel in place of the roller, so this click does not
  // reach the roller.
  if (level == kelvo::Player::Instance().GetAssessmentLevel()) {
    ui->OpenControllerr<EvaluateController>(Tag::Evaluate);
  } else {
    ui->OpenControllerr<RollerPanelController>(Tag::Roller);
  }
}

// Both calls in this class pass false. Passing true would also show the gift button when there are
// no rewards, because the count is tested only in the OpenMainButton handler.
void MainPanelController::ShowSix(bool show) {
  SetActive(s_userButton ? s_userButton->GetGameObject() : nullptr, show);
  SetActive(s_hpObj.Get(), show);
  SetActive(s_goldObj.Get(), show);
  SetActive(s_equipmentButton ? s_equipmentButton->GetGameObject() : nullptr, show);
  SetActive(s_weaponButton ? s_weaponButton->GetGameObject() : nullptr, show);
  SetActive(s_enterButton ? s_enterButton->GetGameObject() : nullptr, show);
}

// A null object is ignored, which lets callers pass unresolved references, and an object already
// in the wanted state is not switched again.
void MainPanelController::SetActive(engine::GameObject* go, bool active) {
  if (go && go->GetActiveSelf() != active) go->SetActive(active);
}

void MainPanelController::ShowOverField() {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  if (!ui) return;
  // Opening comes before the messages because Init installs the handlers that answer them.
  // OpenTitleHpShow is not sent, so this path does not reveal the hp element.
  ui->OpenControllerr<MainPanelController>(Tag::Main);
  ui->SendControllerMessage(Msg::OpenTitleUseShow);
  ui->SendControllerMessage(Msg::OpenTitleGoldShow);
  ui->SendControllerMessage(Msg::OpenMainButton);
}
