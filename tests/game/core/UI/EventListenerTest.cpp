/*
 * Builds a canvas with one image in a test world, gets the image's relay through Get, sets its
 * callbacks and drives a simulated tap, recording which callbacks run, in what order and with
 * which object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI/UiTestScene.h"
#include "game/core/UI/EventListener.h"
#include "support/InputDriver.h"
#include "support/TestWorld.h"

// A tap reaches each set field with the object; unset fields are skipped.
TEST(EventListener, TapRelaysPointerEventsToTheSetFields) {
  testsupport::TestWorld world;
  testsupport::InputDriver input(world);
  engine::Canvas* canvas = uitest::MakeCanvas(world);
  auto* image = uitest::MakeImage(world, canvas, "Button", {0, 0}, {200, 100});
  EventListener* listener = EventListener::Get(image->GetGameObject());
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(EventListener::Get(image->GetGameObject()), listener);
  EXPECT_EQ(EventListener::Get(nullptr), nullptr);

  std::vector<std::string> seen;
  // The returned lambda outlives this call, so it takes the pointer by copy; the literals passed
  // in last for the whole program, while the log itself is shared by reference.
  auto record = [&seen](const char* what) {
    return [&seen, what](engine::GameObject* go, engine::PointerEventData&) {
      std::string entry = what;
      entry += ":";
      entry += go->GetName();
      seen.push_back(entry);
    };
  };
  listener->onDown = record("down");
  listener->onUp = record("up");
  listener->onClick = record("click");
  ASSERT_TRUE(input.TapOnAndRun("Canvas/Button"));
  EXPECT_EQ(seen, (std::vector<std::string>{"down:Button", "up:Button", "click:Button"}));
}
