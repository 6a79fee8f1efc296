/*
 * Checks touch, mouse, key and named-button state by feeding scripted events through a source and
 * comparing each frame with a table or with single values. Events are queued on the source first;
 * each Step then moves time on by one DT, and the test reads the outcome from Input. Input keeps
 * its state behind static functions, so the fixture resets it before and after each test. The
 * Screen test stands apart: it starts one world with overrides and one without, and reads the
 * screen values back.
 */
#include "engine/Input/Input.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Input/ScriptedInputSource.h"
#include "engine/Input/Screen.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using engine::Input;
using engine::KeyCode;
using engine::ScriptedInputSource;
using engine::TouchPhase;

namespace {
// A binary-exact frame time keeps the expected deltas exact.
constexpr double DT = 0.0625;

// Input and the fixture share the source, so a test can go on queueing events on it after SetUp
// has handed it over.
struct InputFixture : ::testing::Test {
  std::shared_ptr<ScriptedInputSource> source = std::make_shared<ScriptedInputSource>();
  int frame = 0;
  void SetUp() override {
    Input::Reset();
    Input::SetSource(source);
  }
  void TearDown() override { Input::Reset(); }
  // The counter goes up before the multiplication, so the first call runs at time DT, not 0: frame
  // n is at n * DT.
  void Step() { Input::Update(++frame * DT); }
};

struct Expected {
  TouchPhase phase;
  float x, dx;
  // DT and its multiples are constant doubles within float range, so the braces in the tables
  // accept them without a narrowing error.
  float dt;
};
}  // namespace

TEST_F(InputFixture, ScriptedDragGivesPhasesDeltasAndDeltaTimes) {
  // 0.25 s = four frames of glide after the down frame, then the lift one frame later.
  source->Drag(3, {100, 40}, {200, 40}, 0.25);
  const Expected frames[] = {
      {TouchPhase::Began, 100, 0, 0},      {TouchPhase::Moved, 125, 25, DT}, {TouchPhase::Moved, 150, 25, DT},
      {TouchPhase::Moved, 175, 25, DT},    {TouchPhase::Moved, 200, 25, DT}, {TouchPhase::Ended, 200, 0, DT},
  };
  for (const Expected& e : frames) {
    Step();
    // A failed ASSERT leaves the test, so GetTouch(0) is reached only when there is a touch to
    // read.
    ASSERT_EQ(Input::GetTouchCount(), 1) << "frame " << frame;
    engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, e.phase) << "frame " << frame;
    EXPECT_FLOAT_EQ(t.position.x, e.x) << "frame " << frame;
    EXPECT_FLOAT_EQ(t.position.y, 40.0f);
    EXPECT_FLOAT_EQ(t.deltaPosition.x, e.dx) << "frame " << frame;
    EXPECT_FLOAT_EQ(t.deltaTime, e.dt) << "frame " << frame;
  }
  Step();
  EXPECT_EQ(Input::GetTouchCount(), 0);
  EXPECT_TRUE(source->Idle());
}

TEST_F(InputFixture, HeldFingerIsStationaryAndDeltaTimeRunsSinceLastChange) {
  source->TouchDown(0, {10, 10});
  // Frame 4 is at 4 * DT, so the move shows there. Its delta time is 3 * DT, counted from the down
  // on frame 1; the lift on frame 5 counts from the move and gets DT.
  source->TouchMove(0, {16, 10}, 4 * DT);
  source->TouchUp(0, 5 * DT);
  const Expected frames[] = {
      {TouchPhase::Began, 10, 0, 0},          {TouchPhase::Stationary, 10, 0, DT},
      {TouchPhase::Stationary, 10, 0, 2 * DT}, {TouchPhase::Moved, 16, 6, 3 * DT},
      {TouchPhase::Ended, 16, 0, DT},
  };
  for (const Expected& e : frames) {
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 1) << "frame " << frame;
    engine::Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, e.phase) << "frame " << frame;
    EXPECT_FLOAT_EQ(t.position.x, e.x) << "frame " << frame;
    EXPECT_FLOAT_EQ(t.deltaPosition.x, e.dx) << "frame " << frame;
    EXPECT_FLOAT_EQ(t.deltaTime, e.dt) << "frame " << frame;
  }
}

TEST_F(InputFixture, TapSpansTwoFramesAndCountsRepeatTaps) {
  source->Tap({50, 50});
  // Due at 2 * DT, when frame 2 still reports the first lift, so this down is expected on frame 3.
  source->Tap({55, 50}, 2 * DT);   // close in time and place: a double tap
  source->Tap({500, 50}, 4 * DT);  // far away: a fresh tap
  const std::pair<TouchPhase, int> frames[] = {{TouchPhase::Began, 1}, {TouchPhase::Ended, 1},
                                               {TouchPhase::Began, 2}, {TouchPhase::Ended, 2},
                                               {TouchPhase::Began, 1}, {TouchPhase::Ended, 1}};
  for (const auto& [phase, taps] : frames) {
    Step();
    ASSERT_EQ(Input::GetTouchCount(), 1) << "frame " << frame;
    EXPECT_EQ(Input::GetTouch(0).phase, phase) << "frame " << frame;
    EXPECT_EQ(Input::GetTouch(0).tapCount, taps) << "frame " << frame;
  }
}

TEST_F(InputFixture, FirstTouchDrivesTheMouseAndKeysHaveEdges) {
  source->Tap({30, 70});
  source->KeyPress(KeyCode::Escape);
  // Due on frame 3, after the tap has lifted on frame 2, so Fire1 gets a second, separate down
  // edge from the key.
  source->KeyPress(KeyCode::LeftControl, 0.0, 3 * DT);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(Input::GetMousePosition().x, 30.0f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));  // the simulated left button
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));  // left control
  EXPECT_FALSE(Input::GetButton("Fire2"));
  testsupport::LogCapture log;
  EXPECT_FALSE(Input::GetButton("NoSuchButton"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "NoSuchButton"));
  Step();
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
}

TEST_F(InputFixture, TapOnResolvesThePathWhenTheFingerGoesDown) {
  // The resolver is set through static functions, not on this source, so the one in place is saved
  // first.
  auto previous = ScriptedInputSource::GetPathResolver();
  ScriptedInputSource::SetPathResolver([](std::string_view path) -> std::optional<glm::vec2> {
    if (path == "Canvas/Button") return glm::vec2(640, 360);
    return std::nullopt;
  });
  source->TapOn("Canvas/Missing");
  // DT is the time of frame 1, yet the touch is expected on frame 2, one frame after the unknown
  // path was dropped.
  source->TapOn("Canvas/Button", DT);
  Step();
  EXPECT_EQ(Input::GetTouchCount(), 0);  // unknown path: dropped
  Step();
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(640, 360));
  ScriptedInputSource::SetPathResolver(previous);
}


TEST(Screen, ComesFromTheSettingsAndClipsTheSafeArea) {
  {
    testsupport::TestWorld::Config c;
    // The safe area would run from 80 to 80 + 2400 = 2480, past the width of 2340, so its width is
    // cut to 2340 - 80 = 2260.
    c.overrides = {"screen.width=2340", "screen.height=1080", "screen.orientation=LandscapeRight",
                   R"(screen.safeArea={"x": 80, "y": 0, "width": 2400, "height": 1080})"};
    testsupport::TestWorld w(c);
    ASSERT_TRUE(w.Started());
    EXPECT_EQ(engine::Screen::GetWidth(), 2340);
    EXPECT_EQ(engine::Screen::GetOrientation(), engine::ScreenOrientation::LandscapeRight);
    // Clipped to the screen's right edge.
    EXPECT_EQ(engine::Screen::GetSafeArea(), (engine::ScreenRect{80, 0, 2260, 1080}));
    // A zero width refuses the whole call, so the height does not become 100 either.
    engine::Screen::SetResolution(0, 100);  // refused
    EXPECT_EQ(engine::Screen::GetHeight(), 1080);
  }
  // The first world ended with its block, and its overrides must not carry over into this one.
  testsupport::TestWorld w;  // a fresh start: the shipped defaults again
  EXPECT_EQ(engine::Screen::GetWidth(), 1920);
  EXPECT_EQ(engine::Screen::GetHeight(), 1080);
  EXPECT_EQ(engine::Screen::GetSafeArea(), (engine::ScreenRect{0, 0, 1920, 1080}));
}
