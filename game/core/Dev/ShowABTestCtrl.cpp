#include "game/core/Dev/ShowABTestCtrl.h"

#include <string>

#include "engine/Input/Input.h"
#include "engine/Platform/GUI.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/core/kelvo/ContrastTest.h"

BOLTMERE_REGISTER_COMPONENT(ShowABTestCtrl, "ShowABTestCtrl")

void ShowABTestCtrl::Update() {
  if (engine::Input::GetTouchCount() > 2) mShowGui = true;
}

void ShowABTestCtrl::OnGUI() {
  if (!mShowGui) return;
  // Read while shown: the root object stores the id during the start-up, possibly after this
  // component has started.
  int groupId = engine::PlayerPrefs::GetInt(kelvo::ContrastTest::CONTRAST_TEST_KEY(), -1);
  if (groupId <= 0) return;
  engine::GUIStyle style;
  style.fontSize = 30;
  engine::GUI::Label(engine::Rect(0, 0, 200, 100), "对比测试:" + std::to_string(groupId), style);
}
