#pragma once
// The main menu (tag Main, Overlay layer) laid over the loaded battlefield between battles:
// the coin counter, the settings button (quit panel), the gift and weapon buttons and the start
// button with its gate (still loading, timed level already paid, rating prompt due, else the
// roller). Everything it shows is pulled from the data sources when it is refreshed. Owned by
// the panel manager and reused for the run; closed at the start of play.
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"
#include "game/menus/AutoLoadMiniPrefab.h"

class MainPanelController : public Vanto::UISubController {
 public:
  static constexpr const char* PleaseWaitTip = "Please Wait";

  Vanto::UILayer layer() const override { return Vanto::UILayer::Overlay; }
  std::string p_enterAnimationName() const override { return Vanto::GlobalConstans::MainPanelAppearAni; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  // Hides the six elements, then hands the root back to the pool.
  void Destroy() override;

  void SetHpText();
  void SetGoldText();
  // The three big buttons' actions.
  void OnClickEquipment();
  void OnClickWeapon();
  void OnClickEnter();

  // The menu over a loaded field: opens Main and reveals the settings button, the coins and
  // the buttons, as the battle's menu step does. Nothing without a panel manager.
  static void ShowOverField();

 private:
  // Opens a weapon screen in place of the menu; the menu stays as it is when the screen does
  // not open.
  template <class T>
  void OpenWeaponScreen(Vanto::GlobalConstans::UITag tag);
  void ShowSix(bool show);
  static void SetActive(engine::GameObject* go, bool active);

  engine::Ref<engine::Button> s_userButton;
  engine::Ref<engine::GameObject> s_hpObj, s_goldObj;
  engine::Ref<engine::Text> s_hpText, s_goldText;
  engine::Ref<AutoLoadMiniPrefabButton> s_equipmentButton, s_weaponButton, s_enterButton;
};
