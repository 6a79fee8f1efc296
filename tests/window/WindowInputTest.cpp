#include "engine/Window/WindowInput.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/App/Application.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Toggle.h"
#include "engine/Window/GlContext.h"
#include "engine/Window/WindowBackEnd.h"
#include "support/TestWorld.h"
#include "engine/UI/UiTestScene.h"
#include "window/GlTestSupport.h"

namespace {

using engine::Input;
using engine::TouchPhase;

SDL_Event Button(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Key(bool down, SDL_Keycode key) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Wheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  return e;
}

// The source fed directly, polled through the input area as a frame polls it. A 400 x 300
// point window drawn at twice the density: 800 x 600 pixels.
class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    source = std::make_shared<engine::WindowInput>();
    source->SetViewSize(400, 300, 800, 600);
    Input::SetSource(source);
  }
  void TearDown() override { Input::Reset(); }
  void Poll() { Input::Update(time += 1.0 / 60.0); }

  std::shared_ptr<engine::WindowInput> source;
  double time = 0.0;
};

TEST_F(WindowInputTest, LeftPressDragReleaseIsFingerZeroInScreenPixels) {
  source->HandleEvent(Button(true, SDL_BUTTON_LEFT, 100, 50));
  Poll();
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Twice the points, from the bottom: y 50 points down is 599 - 100 pixels up.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200.0f, 499.0f));
  EXPECT_TRUE(Input::GetMousePresent());
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  source->HandleEvent(Motion(150, 100));
  Poll();
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(300.0f, 399.0f));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(100.0f, -100.0f));

  // Dragged past the window's edge: the finger stays on the screen.
  source->HandleEvent(Motion(-20, 500));
  source->HandleEvent(Button(false, SDL_BUTTON_LEFT, -20, 500));
  Poll();
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(0.0f, 0.0f));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Poll();
  EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(WindowInputTest, AClickBetweenTwoPollsIsStillATap) {
  source->HandleEvent(Button(true, SDL_BUTTON_LEFT, 10, 10));
  source->HandleEvent(Button(false, SDL_BUTTON_LEFT, 10, 10));
  source->HandleEvent(Key(true, SDLK_ESCAPE));
  source->HandleEvent(Key(false, SDLK_ESCAPE));
  Poll();
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
  Poll();
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::Escape));
}

TEST_F(WindowInputTest, RightButtonGivesASecondFingerMirroredThroughTheCentre) {
  source->HandleEvent(Button(true, SDL_BUTTON_RIGHT, 100, 75));
  Poll();
  ASSERT_EQ(Input::GetTouchCount(), 2);
  const glm::vec2 p0 = Input::GetTouch(0).position, p1 = Input::GetTouch(1).position;
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(p0, glm::vec2(200.0f, 449.0f));
  EXPECT_EQ((p0 + p1) * 0.5f, glm::vec2(400.0f, 300.0f));
  source->HandleEvent(Motion(120, 75));
  Poll();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(560.0f, 151.0f));
  source->HandleEvent(Button(false, SDL_BUTTON_RIGHT, 120, 75));
  Poll();
  ASSERT_EQ(Input::GetTouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(WindowInputTest, WheelPinchesTwoFingersAboutTheCentreUntilItRests) {
  source->HandleEvent(Wheel(1));
  Poll();
  ASSERT_EQ(Input::GetTouchCount(), 2);
  const float spread = Input::GetTouch(0).position.x - Input::GetTouch(1).position.x;
  EXPECT_GT(spread, 0.0f);
  EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f, glm::vec2(400.0f, 300.0f));
  source->HandleEvent(Wheel(-2));
  Poll();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_LT(Input::GetTouch(0).position.x - Input::GetTouch(1).position.x, spread);
  int polls = 0;
  while (Input::GetTouchCount() > 0 && polls++ < 60) Poll();
  EXPECT_LE(polls, static_cast<int>(engine::WindowInput::PINCH_HOLD * 60.0) + 2);
}

// The window's left button is finger 0 and the mouse at once: one click is one press of one
// pointer, so a button fires once and a toggle flips once (not back again).
TEST(WindowInputClicks, OneClickIsOnePress) {
  testsupport::TestWorld w;
  engine::Canvas* canvas = uitest::MakeCanvas(w);
  // Canvas units are 1.5 screen pixels about the centre of the 1920 x 1080 screen.
  engine::Image* buttonImage = uitest::MakeImage(w, canvas, "Button", {-200, 0}, {200, 100});
  auto* button = buttonImage->GetGameObject()->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  engine::Image* toggleImage = uitest::MakeImage(w, canvas, "Toggle", {200, 0}, {200, 100});
  auto* toggle = toggleImage->GetGameObject()->AddComponent<engine::Toggle>();
  int flips = 0;
  toggle->onValueChanged.AddListener([&flips](bool) { ++flips; });
  const bool wasOn = toggle->GetIsOn();

  auto source = std::make_shared<engine::WindowInput>();
  source->SetViewSize(1920, 1080, 1920, 1080);
  Input::SetSource(source);
  w.Step(2);
  // A person's click: the pointer arrives, the button goes down, a few frames, it comes up.
  const auto click = [&](int x, int y) {
    source->HandleEvent(Motion(x, y));
    w.Step(2);
    source->HandleEvent(Button(true, SDL_BUTTON_LEFT, x, y));
    w.Step(3);
    source->HandleEvent(Button(false, SDL_BUTTON_LEFT, x, y));
    w.Step(3);
  };
  click(960 - 300, 540);
  EXPECT_EQ(clicks, 1);
  click(960 + 300, 540);
  EXPECT_EQ(flips, 1);
  EXPECT_NE(toggle->GetIsOn(), wasOn);
  // A click within one frame (down and up between two polls) too.
  source->HandleEvent(Button(true, SDL_BUTTON_LEFT, 960 - 300, 540));
  source->HandleEvent(Button(false, SDL_BUTTON_LEFT, 960 - 300, 540));
  w.Step(3);
  EXPECT_EQ(clicks, 2);
  Input::SetSource(nullptr);
}

TEST(WindowInputKeys, KeysMapToKeyCodes) {
  using engine::KeyCode;
  using engine::WindowInput;
  EXPECT_EQ(WindowInput::MapKey(SDLK_ESCAPE), KeyCode::Escape);
  EXPECT_EQ(WindowInput::MapKey(SDLK_SPACE), KeyCode::Space);
  EXPECT_EQ(WindowInput::MapKey(SDLK_e), KeyCode::E);
  EXPECT_EQ(WindowInput::MapKey(SDLK_7), KeyCode::Alpha7);
  EXPECT_EQ(WindowInput::MapKey(SDLK_F12), KeyCode::F12);
  EXPECT_EQ(WindowInput::MapKey(SDLK_LEFT), KeyCode::LeftArrow);
  EXPECT_EQ(WindowInput::MapKey(SDLK_LCTRL), KeyCode::LeftControl);
  EXPECT_EQ(WindowInput::MapKey(SDLK_CAPSLOCK), KeyCode::None);
}

// The back end on a running world: the screen is the drawable, a resize changes it and the
// canvas scaler follows; detached, it leaves the input source and the hooks as they were.
TEST(WindowBackEnd, ScreenFollowsTheWindowAndDetachesCleanly) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  testsupport::TestWorld::Config config;
  config.overrides = {"window.width=640", "window.height=360", "window.unpaced=true", "developer.enabled=true"};
  testsupport::TestWorld w(config);
  engine::Canvas* canvas = uitest::MakeCanvas(w);
  auto window = engine::WindowBackEnd::Attach();
  ASSERT_TRUE(window);
  EXPECT_EQ(engine::Screen::GetWidth(), window->GetWidth());
  EXPECT_EQ(engine::Screen::GetHeight(), window->GetHeight());
  EXPECT_NEAR(canvas->GetScaleFactor(), 640.0f / 1280.0f, 1e-4);
  window->UseWindowInput();
  EXPECT_EQ(Input::GetSource(), window->GetInput());

  SDL_SetWindowSize(window->GetContext().GetWindow(), 1280, 720);
  // The display server answers in its own time: up to 5 s on a loaded machine.
  const Uint32 until = SDL_GetTicks() + 5000;
  while (engine::Screen::GetWidth() != 1280 && SDL_GetTicks() < until) {
    SDL_Delay(5);
    w.Step();
  }
  EXPECT_EQ(engine::Screen::GetWidth(), 1280);
  EXPECT_EQ(engine::Screen::GetHeight(), 720);
  EXPECT_NEAR(canvas->GetScaleFactor(), 1.0f, 1e-4);
  EXPECT_GT(window->GetFigures().frames, 0);

  window.reset();
  EXPECT_EQ(Input::GetSource(), nullptr);
  w.Step();  // no hook of the detached window runs
}

}  // namespace
