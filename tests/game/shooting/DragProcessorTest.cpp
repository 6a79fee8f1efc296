#include "game/shooting/DragProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shooting/InputHelper.h"
#include "game/shooting/InputManager.h"
#include "support/InputDriver.h"
#include "support/TestWorld.h"

using KT::Util::DragProcessor;
using KT::Util::InputManager;
using KT::Util::MoveEndStatus;

namespace {

std::string Pos(glm::vec3 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }

// Records the handler calls of one frame as "s:x,y", "d:x,y", "e:x,y".
struct Recorder : engine::Component {
  std::vector<std::string> calls;
  void Start(glm::vec3 p) { calls.push_back("s:" + Pos(p)); }
  void Drag(glm::vec3 p) { calls.push_back("d:" + Pos(p)); }
  MoveEndStatus End(glm::vec3 p) {
    calls.push_back("e:" + Pos(p));
    return MoveEndStatus::Loosing;
  }
};

struct Frame {
  std::function<void(testsupport::InputDriver&, InputManager&, Recorder&)> act;
  std::vector<std::string> expected;
};

void RunScript(const char* name, const std::vector<Frame>& frames) {
  testsupport::TestWorld w;
  testsupport::InputDriver input(w);
  auto* rec = w.CreateWith<Recorder>("Recorder");
  auto* drag = w.CreateWith<InputManager>("Input");
  drag->SetEvent({rec, &Recorder::Start}, {rec, &Recorder::Drag}, {rec, &Recorder::End});
  w.Step();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    rec->calls.clear();
    if (frames[i].act) frames[i].act(input, *drag, *rec);
    w.Step();
    EXPECT_EQ(rec->calls, frames[i].expected) << name << " frame " << i;
  }
}

}  // namespace

TEST(DragProcessor, FrameScripts) {
  using In = testsupport::InputDriver;
  auto down = [](glm::vec2 p, int f = 0) { return [=](In& i, InputManager&, Recorder&) { i.Down(p, f); }; };
  auto move = [](glm::vec2 p, int f = 0) { return [=](In& i, InputManager&, Recorder&) { i.Move(p, f); }; };
  auto up = [](int f = 0) { return [=](In& i, InputManager&, Recorder&) { i.Up(f); }; };

  // Start on the down frame, positions from the next frame, the end on the first frame with
  // no touch at all, with the last dragged position (the Ended frame still drags).
  RunScript("plain", {{down({100, 200}), {"s:100,200"}},
                {move({110, 210}), {"d:110,210"}},
                {up(), {"d:110,210"}},
                {nullptr, {"e:110,210"}},
                {nullptr, {}}});

  // Two fingers: the positions come from the first touch of the list; the end waits for both.
  RunScript("two fingers", {{down({10, 10}, 0), {"s:10,10"}},
                      {down({500, 500}, 1), {"d:10,10"}},
                      {up(0), {"d:10,10"}},
                      {move({520, 520}, 1), {"d:520,520"}},
                      {up(1), {"d:520,520"}},
                      {nullptr, {"e:520,520"}}});

  // A second finger going down alone starts a drag from the list's first touch.
  RunScript("second finger starts", {{down({300, 300}, 1), {"s:300,300"}}, {up(1), {"d:300,300"}}, {nullptr, {"e:300,300"}}});

  // Deactivated mid-drag: frozen (no calls, not even the end); reactivated with no finger, it
  // ends on the next frame with the last dragged position.
  auto off = [](In& i, InputManager&, Recorder&) {
    DragProcessor::IsActivated() = false;
    i.Up();
  };
  auto on = [](In&, InputManager&, Recorder&) { DragProcessor::IsActivated() = true; };
  RunScript("inactive freeze", {{down({50, 60}), {"s:50,60"}},
                          {move({55, 65}), {"d:55,65"}},
                          {off, {}},
                          {nullptr, {}},
                          {on, {"e:55,65"}}});

  // Watch mode ignores everything, including a new touch.
  auto watch = [](In& i, InputManager&, Recorder&) {
    DragProcessor::IsWatchMode() = true;
    i.Down({1, 1});
  };
  RunScript("watch", {{watch, {}}, {nullptr, {}}});

  // UndoTouch: the drag is dropped without an end call; the held finger starts nothing until
  // a new touch begins.
  auto undo = [](In&, InputManager&, Recorder&) { DragProcessor::UndoTouch(); };
  RunScript("undo", {{down({70, 80}), {"s:70,80"}},
               {undo, {}},
               {nullptr, {}},
               {up(), {}},
               {nullptr, {}},
               {down({90, 90}), {"s:90,90"}}});

  // ClearAll keeps the drag in progress; once input is back, the first frame without a touch
  // ends it through whatever end handler is bound by then.
  auto clear = [](In& i, InputManager&, Recorder&) {
    DragProcessor::ClearAll();
    i.Up();
  };
  auto rebind = [](In&, InputManager& d, Recorder& r) {
    EXPECT_TRUE(DragProcessor::is_dragging());
    EXPECT_EQ(DragProcessor::DragStartPos(), glm::vec3(0.0f));
    d.SetEvent(nullptr, nullptr, {&r, &Recorder::End});
  };
  RunScript("stale drag after ClearAll", {{down({20, 30}), {"s:20,30"}},
                                    {move({25, 35}), {"d:25,35"}},
                                    {clear, {}},
                                    {nullptr, {}},
                                    {rebind, {"e:25,35"}}});
}

TEST(InputManager, SetEventTwiceBindsOnceAndClearUnbinds) {
  testsupport::TestWorld w;
  testsupport::InputDriver input(w);
  auto* rec = w.CreateWith<Recorder>("Recorder");
  auto* drag = w.CreateWith<InputManager>("Input");
  drag->SetEvent({rec, &Recorder::Start}, {rec, &Recorder::Drag}, {rec, &Recorder::End});
  drag->SetEvent({rec, &Recorder::Start}, {rec, &Recorder::Drag}, {rec, &Recorder::End});
  EXPECT_EQ(DragProcessor::OnDragStart().size(), 1u);
  EXPECT_EQ(DragProcessor::OnDragEnd().size(), 1u);
  input.Down({5, 6});
  w.Step();
  EXPECT_EQ(rec->calls, std::vector<std::string>{"s:5,6"});
  EXPECT_EQ(DragProcessor::DragStartPos(), glm::vec3(5, 6, 0));

  drag->Clear();
  EXPECT_FALSE(DragProcessor::IsActivated());
  EXPECT_TRUE(DragProcessor::OnDragStart().empty() && DragProcessor::OnDragging().empty() &&
              DragProcessor::OnDragEnd().empty());
  // ForceDragging starts from the finger already down.
  DragProcessor::IsActivated() = true;
  drag->SetEvent({rec, &Recorder::Start}, nullptr, nullptr);
  DragProcessor::UndoTouch();
  rec->calls.clear();
  input.Move({7, 8});
  w.Step();
  EXPECT_TRUE(rec->calls.empty());
  drag->ForceDragging();
  EXPECT_EQ(rec->calls, std::vector<std::string>{"s:7,8"});
}

TEST(InputHelper, TouchDeltaRevFallsBackToOne) {
  testsupport::TestWorld w;
  testsupport::InputDriver input(w);
  w.Step();
  EXPECT_EQ(KT::Util::InputHelper::TouchDeltaRev(), 1.0f);  // no touch
  EXPECT_EQ(KT::Util::InputHelper::TouchPos(), glm::vec3(0.0f));
  input.Down({10, 10});
  w.Step();
  EXPECT_EQ(KT::Util::InputHelper::TouchDeltaRev(), 1.0f);  // began: delta time 0
  input.Move({20, 10});
  w.Step();
  EXPECT_NEAR(KT::Util::InputHelper::TouchDeltaRev(), 1.0f, 1e-4f);  // one frame per move
  EXPECT_EQ(KT::Util::InputHelper::TouchDelta(), glm::vec2(10, 0));
}
