/*
 * Turns key presses into UI calls, polled once per frame. Escape is handled first and picks a
 * panel class and its tag from the game state in GlobalDataSource. The other keys are reached only
 * in a developer build and only in frames without an Escape press.
 */
#include "game/menus/UIController.h"

#include "engine/Core/Log.h"
#include "engine/Input/Input.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Dev/DeveloperBuild.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/menus/GameQuitPanelController.h"
#include "game/menus/ShootQuitPanelController.h"

BOLTMERE_REGISTER_COMPONENT(UIController, "UIController")

namespace {
// Keypad Enter by its desktop key symbol.
constexpr auto KEYPAD_ENTER = static_cast<engine::KeyCode>(271);
}  // namespace

void UIController::Update() {
  using engine::Input;
  using engine::KeyCode;
  using Tag = Vanto::GlobalConstans::UITag;
  using State = GlobalDataSource::UserGameState;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
    // Without a UI controller there is nothing to open a panel on, so the press is dropped.
    if (!ui) return;
    switch (GlobalDataSource::Instance().gameState()) {
      case State::Game: ui->OpenControllerr<ShootQuitPanelController>(Tag::ShootQuit); break;
      case State::Main: ui->OpenControllerr<GameQuitPanelController>(Tag::GameQuit); break;
      case State::Splash: break;
    }
    return;
  }
  // Developer keys only: the weapon-record rebuild wipes a player's weapons.
  if (!IsDeveloperBuild()) return;
  // E wins if both keys go down in the same frame.
  if (Input::GetKeyDown(KeyCode::E)) {
    GlobalDataSource::Instance().OpenTip("你好呀");
  } else if (Input::GetKeyDown(KEYPAD_ENTER)) {
    kelvo::Player::Instance().CreatNewData();
    engine::Log::Info("创建了所有武器数据");
  }
}
