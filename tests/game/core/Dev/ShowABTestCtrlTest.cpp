/*
 * Checks an on-screen label that shows the stored contrast-test group id once three fingers have
 * been down together. The tests set the id in PlayerPrefs, drive touches through the input driver
 * and read the result back from the recorded GUI commands.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Platform/GUI.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/core/Dev/ShowABTestCtrl.h"
#include "game/core/kelvo/ContrastTest.h"
#include "support/InputDriver.h"
#include "support/TestWorld.h"

TEST(ShowABTestCtrl, ShowsNothingBeforeAThreeFingerTouchAndKeepsShowingAfterTheFingersAreLifted) {
  testsupport::TestWorld world;
  testsupport::InputDriver input(world);
  engine::PlayerPrefs::SetInt(kelvo::ContrastTest::CONTRAST_TEST_KEY(), 3);
  world.CreateWith<ShowABTestCtrl>("ab label");
  const std::string text = "对比测试:3";

  world.Step();
  EXPECT_FALSE(engine::GUI::Drew("Label", text));
  input.Down({100, 100}, 0);
  input.Down({200, 100}, 1);
  world.Step(2);
  EXPECT_FALSE(engine::GUI::Drew("Label", text)) << "two fingers are not enough";
  // Both fingers are lifted and the input is drained, so the three-finger part below starts from
  // no touches.
  input.Up(0);
  input.Up(1);
  ASSERT_TRUE(input.RunUntilIdle());
  EXPECT_FALSE(engine::GUI::Drew("Label", text));

  input.Down({100, 100}, 0);
  input.Down({200, 100}, 1);
  input.Down({300, 100}, 2);
  world.Step(2);
  input.Up(0);
  input.Up(1);
  input.Up(2);
  ASSERT_TRUE(input.RunUntilIdle());
  // No finger is down during these frames, so the label can only come from a state the component
  // remembers.
  world.Step(3);
  ASSERT_EQ(engine::GUI::Commands().size(), 1u);
  const engine::GuiCommand& label = engine::GUI::Commands()[0];
  EXPECT_EQ(label.kind, "Label");
  EXPECT_EQ(label.text, text);
  EXPECT_EQ(label.fontSize, 30);
  EXPECT_EQ(label.rect.x, 0.0f);
  EXPECT_EQ(label.rect.y, 0.0f);
  EXPECT_EQ(label.rect.width, 200.0f);
  EXPECT_EQ(label.rect.height, 100.0f);
}

// On, but no group stored (-1) or a stored id that is not positive: nothing is drawn.
TEST(ShowABTestCtrl, DrawsNothingWithoutAPositiveStoredGroupId) {
  for (int stored : {-1, 0}) {
    SCOPED_TRACE(stored);
    testsupport::TestWorld world;
    testsupport::InputDriver input(world);
    // Here -1 means no entry: the key is left unset instead of storing -1, while 0 is really
    // stored.
    if (stored != -1) engine::PlayerPrefs::SetInt(kelvo::ContrastTest::CONTRAST_TEST_KEY(), stored);
    auto* ctrl = world.CreateWith<ShowABTestCtrl>("ab label");
    for (int f = 0; f < 3; ++f) input.Down({100.0f * (f + 1), 100}, f);
    world.Step(2);
    // Shows that the touch did switch the display on, so the empty command list below is due to
    // the group id and not to a missed gesture.
    EXPECT_TRUE(ctrl->ShowGui());
    EXPECT_TRUE(engine::GUI::Commands().empty());
  }
}
