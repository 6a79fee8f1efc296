/*
 * Drives the animator's state machine directly, without a world or objects. Graph builds a
 * one-layer controller with three states, and Recorder logs what the runtime reports, in order. A
 * test sets parameters or asks for a state, then calls Update, which carries out the request,
 * moves time on and takes transitions; an Update of 0 applies a request without moving time. The
 * runtime works on the controller it is given rather than on a snapshot, so some tests edit the
 * graph while it is in use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/AnimatorRuntime.h"

using namespace engine;

namespace {
// Passed as a start time, NaN means that none was given: the current state keeps its time and
// another state starts at 0.
constexpr double kKeep = std::numeric_limits<double>::quiet_NaN();

AnimatorCondition If(const std::string& p) { return {AnimatorConditionMode::If, p, 0}; }

// Without conditions a transition needs an exit time to hold it back, which the callers here set
// afterwards.
AnimatorStateTransition To(const std::string& dest, std::vector<AnimatorCondition> conditions = {}) {
  AnimatorStateTransition t;
  t.destinationState = dest;
  t.conditions = std::move(conditions);
  return t;
}

// Only the float default can be given; parameters of the other types keep the defaults of the
// struct.
AnimatorControllerParameter Param(const std::string& name, AnimatorControllerParameterType type,
                                  float f = 0) {
  AnimatorControllerParameter p;
  p.name = name;
  p.type = type;
  p.defaultFloat = f;
  return p;
}

// A small graph: Idle (1 s, loops) --go--> Walk (2 s, once) --exit time 1--> Idle;
// any state --flag--> Jump (1 s, speed from "mSpeed"); Jump --exit time 0.5, duration 0.5--> Idle.
struct Graph {
  // The states below point at these clips without owning them, so the Graph must outlive any
  // runtime that plays it.
  std::unique_ptr<AnimationClip> idle = std::make_unique<AnimationClip>();
  std::unique_ptr<AnimationClip> walk = std::make_unique<AnimationClip>();
  std::unique_ptr<AnimationClip> jump = std::make_unique<AnimationClip>();
  AnimatorController controller;

  Graph() {
    idle->SetName("idle");
    idle->length = 1;
    idle->wrapMode = WrapMode::Loop;
    walk->SetName("walk");
    walk->length = 2;
    AnimationEvent step;
    step.time = 1.0f;
    step.functionName = "Step";
    walk->AddEvent(step);
    jump->SetName("jump");
    jump->length = 1;
    controller.parameters = {Param("go", AnimatorControllerParameterType::Trigger),
                             Param("flag", AnimatorControllerParameterType::Bool),
                             Param("mSpeed", AnimatorControllerParameterType::Float, 1.0f),
                             Param("count", AnimatorControllerParameterType::Int)};
    AnimatorControllerLayer base;
    base.name = "Base";
    AnimatorState s;
    s.name = "Idle";
    s.clip = idle.get();
    s.transitions.push_back(To("Walk", {If("go")}));
    base.states.push_back(s);
    // The layer has its own copy by now. Without a fresh state, Idle's transition on "go" would be
    // carried over into Walk.
    s = AnimatorState{};
    s.name = "Walk";
    s.clip = walk.get();
    AnimatorStateTransition back = To("Idle");
    back.hasExitTime = true;
    // Exit times are fractions of the state's length, so this is 2 s into Walk.
    back.exitTime = 1.0f;
    s.transitions.push_back(back);
    base.states.push_back(s);
    s = AnimatorState{};
    s.name = "Jump";
    s.clip = jump.get();
    s.speedParameter = "mSpeed";
    AnimatorStateTransition blend = To("Idle");
    blend.hasExitTime = true;
    blend.exitTime = 0.5f;
    blend.duration = 0.5f;
    s.transitions.push_back(blend);
    base.states.push_back(s);
    AnimatorStateTransition any = To("Jump", {If("flag")});
    // The flag is a bool and stays set, so without this Jump would be entered again on later
    // updates.
    any.canTransitionToSelf = false;
    base.anyStateTransitions.push_back(any);
    controller.layers.push_back(base);
  }
};

struct Recorder : AnimatorRuntime::Listener {
  std::vector<std::string> log;
  void OnStateEnter(int, const AnimatorStateInfo& i) override { log.push_back("enter " + i.name); }
  void OnStateExit(int, const AnimatorStateInfo& i) override { log.push_back("exit " + i.name); }
  void OnStateMachineEnter(int) override { log.push_back("machine enter"); }
  void OnStateMachineExit(int) override { log.push_back("machine exit"); }
  // Adds the state's name, so the log shows which state an event came from as well as when it
  // fired.
  void OnEvent(int, const AnimatorStateInfo& i, const AnimationEvent& e) override {
    log.push_back(e.functionName + "@" + i.name);
  }
};
}  // namespace

TEST(AnimatorRuntime, TriggerIsConsumedByOneTransition) {
  Graph g;
  AnimatorRuntime a;
  a.SetController(&g.controller);
  // The first update enters the first state even when no time passes.
  a.Update(0, nullptr);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Base.Idle"));
  a.SetTrigger("go");
  a.SetTrigger("go");  // setting twice is still one trigger
  a.Update(0.1, nullptr);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Walk"));
  EXPECT_FALSE(a.GetBool("go"));
  a.Play("Idle", 0, 0);
  a.Update(0, nullptr);
  // Idle leaves for Walk on "go", so staying here proves that the second SetTrigger left nothing
  // behind.
  a.Update(0.1, nullptr);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
  // An unused trigger waits for its transition; ResetTrigger clears it.
  a.Play("Walk", 0, 0);
  a.SetTrigger("go");
  a.Update(0.1, nullptr);
  // Walk has no transition on "go", so the trigger is still set. GetBool reads triggers too.
  EXPECT_TRUE(a.GetBool("go"));
  a.ResetTrigger("go");
  EXPECT_FALSE(a.GetBool("go"));
}

TEST(AnimatorRuntime, ExitTimeTransitionAndEventsInOrder) {
  Graph g;
  AnimatorRuntime a;
  Recorder r;
  a.SetController(&g.controller);
  a.SetTrigger("go");
  // One update enters Idle and, with the trigger already set, goes on to Walk. Its 0.1 s is not
  // passed on to Walk, which reads exactly 0.5 after the next full second.
  a.Update(0.1, &r);
  a.Update(1.0, &r);  // Walk at 0.5: the Step event at 1 s passes
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-6f);
  // 1.9 s of 2 s is 0.95, still short of the exit time.
  a.Update(0.9, &r);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Walk"));
  a.Update(0.2, &r);  // reaches 1.05: exit time met, zero duration: Idle at once
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
  // On a transition the new state's entry is reported before the old state's exit.
  EXPECT_EQ(r.log, (std::vector<std::string>{"machine enter", "enter Idle", "enter Walk", "exit Idle",
                                             "Step@Walk", "enter Idle", "exit Walk"}));
}

TEST(AnimatorRuntime, AnyStateTransitionNotToItself) {
  Graph g;
  AnimatorRuntime a;
  Recorder r;
  a.SetController(&g.controller);
  a.Update(0, &r);
  a.SetTrigger("go");
  a.Update(0.1, &r);
  a.SetBool("flag", true);
  a.SetFloat("mSpeed", 0.0f);  // hold Jump so its exit time is never met
  a.Update(0.1, &r);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Jump"));
  // The flag is still set during these updates, yet Jump must have been entered only once.
  a.Update(0.1, &r);
  a.Update(0.1, &r);
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "enter Jump"), 1);
}

TEST(AnimatorRuntime, NegativeSpeedRunsNormalizedTimeBackwards) {
  Graph g;
  AnimatorRuntime a;
  a.SetController(&g.controller);
  // Edited after SetController and still honoured. Left in place, the exit time of 0.5 would
  // already be met at the start time of 1.0 used below.
  g.controller.layers[0].states[2].transitions.clear();  // Jump stays
  a.Play("Jump", 0, 1.0);
  a.SetFloat("mSpeed", -1.0f);
  // Applies the Play without moving time, so the start value can be checked by itself.
  a.Update(0, nullptr);
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 1.0f);
  a.Update(0.25, nullptr);
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.75f, 1e-6f);
  a.Update(1.0, nullptr);
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, -0.25f, 1e-6f);  // not clamped at 0
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).speedMultiplier, -1.0f);
  // Non-looping states also grow past 1 forwards.
  a.SetFloat("mSpeed", 2.0f);
  // From -0.25, one second at double speed adds 2 and gives 1.75.
  a.Update(1.0, nullptr);
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 1.75f, 1e-6f);
  // The reported length takes speed into account: a 1 s clip at speed 2 lasts 0.5 s.
  EXPECT_NEAR(a.GetCurrentStateInfo(0).length, 0.5f, 1e-6f);
}

TEST(AnimatorRuntime, PlayAtNormalizedTimeTakesEffectAtNextUpdate) {
  Graph g;
  AnimatorRuntime a;
  a.SetController(&g.controller);
  a.Update(0.3, nullptr);
  EXPECT_TRUE(a.Play("Walk", 0, 0.5));
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
  a.Update(0, nullptr);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Walk"));
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);
  // Without a time, playing the current state keeps its time; another state starts at 0.
  a.Update(0.2, nullptr);
  a.Play("Walk", -1, kKeep);
  a.Update(0, nullptr);
  // 0.2 s of the 2 s Walk adds 0.1 to the 0.5 it was started at.
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.6f, 1e-6f);
  // The path with the layer name works as well as the short name. Idle had played for 0.3 s
  // before, but entering it again starts it at 0.
  a.Play("Base.Idle", -1, kKeep);
  a.Update(0, nullptr);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.0f);
  // An unknown state is reported by the result.
  EXPECT_FALSE(a.Play("NoSuchState", -1, 0));
}

TEST(AnimatorRuntime, TransitionDurationBlendsTimeOnly) {
  Graph g;
  AnimatorRuntime a;
  Recorder r;
  a.SetController(&g.controller);
  a.Play("Jump", 0, 0);
  a.Update(0, &r);
  a.Update(0.6, &r);  // exit time 0.5 met: 0.5 s blend to Idle starts
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Jump"));
  EXPECT_TRUE(a.GetNextStateInfo(0).IsName("Idle"));
  a.Update(0.3, &r);
  EXPECT_TRUE(a.IsInTransition(0));
  // Idle's clock starts at 0 when the blend begins; the 0.1 s by which Jump overshot its exit time
  // is not added.
  EXPECT_NEAR(a.GetNextStateInfo(0).normalizedTime, 0.3f, 1e-6f);
  // 0.6 s in all ends the 0.5 s blend. Idle becomes the current state with its clock running on,
  // not restarted.
  a.Update(0.3, &r);
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.6f, 1e-6f);
  // A fixed-time cross-fade lasts its seconds whatever the state lengths.
  a.CrossFade("Walk", 0.25, 0, kKeep, true);
  a.Update(0.2, &r);
  EXPECT_TRUE(a.IsInTransition(0));
  a.Update(0.1, &r);
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Walk"));
}

TEST(AnimatorRuntime, ParametersByTypeAndHashes) {
  Graph g;
  AnimatorRuntime a;
  a.SetController(&g.controller);
  EXPECT_FLOAT_EQ(a.GetFloat("mSpeed"), 1.0f);
  EXPECT_EQ(a.SetInteger("count", 3), AnimatorRuntime::ParamResult::Ok);
  EXPECT_EQ(a.GetInteger("count"), 3);
  EXPECT_EQ(a.SetFloat("count", 1.0f), AnimatorRuntime::ParamResult::WrongType);
  EXPECT_EQ(a.SetBool("missing", true), AnimatorRuntime::ParamResult::Missing);
  // The refused SetFloat left the stored value alone.
  EXPECT_EQ(a.GetInteger("count"), 3);
  // Puts the parameters back to their defaults, which is 0 for "count".
  a.Rebind();
  EXPECT_EQ(a.GetInteger("count"), 0);
  a.Update(0, nullptr);
  EXPECT_EQ(a.GetCurrentStateInfo(0).shortNameHash, AnimatorRuntime::StringToHash("Idle"));
  EXPECT_TRUE(a.HasState(0, AnimatorRuntime::StringToHash("Walk")));
  // The CRC-32 of the name.
  EXPECT_EQ(static_cast<unsigned>(AnimatorRuntime::StringToHash("123456789")), 0xCBF43926u);
}

TEST(AnimatorRuntime, StateInfoNamesFollowTheGraph) {
  Graph g;
  AnimatorRuntime a;
  a.SetController(&g.controller);
  a.Update(0, nullptr);
  AnimatorStateInfo info = a.GetCurrentStateInfo(0);
  EXPECT_EQ(info.fullPath, "Base.Idle");
  EXPECT_EQ(info.shortNameHash, AnimatorRuntime::StringToHash("Idle"));
  EXPECT_EQ(info.fullPathHash, AnimatorRuntime::StringToHash("Base.Idle"));
  // Names changed in place, with the same state playing, are read again.
  g.controller.layers[0].states[0].name = "Rest";
  g.controller.layers[0].states[0].tag = "calm";
  g.controller.layers[0].name = "Body";
  // There is no Update in between, so the query itself has to notice the new names; a path or hash
  // kept from the earlier call would be stale.
  info = a.GetCurrentStateInfo(0);
  EXPECT_EQ(info.name, "Rest");
  EXPECT_EQ(info.fullPath, "Body.Rest");
  EXPECT_EQ(info.fullPathHash, AnimatorRuntime::StringToHash("Body.Rest"));
  EXPECT_TRUE(info.IsTag("calm"));
  // In a transition the current and the next state each give their own names.
  g.controller.layers[0].states[0].transitions[0].duration = 0.5f;
  a.SetTrigger("go");
  a.Update(0.1, nullptr);
  ASSERT_TRUE(a.IsInTransition(0));
  EXPECT_EQ(a.GetCurrentStateInfo(0).fullPath, "Body.Rest");
  EXPECT_EQ(a.GetNextStateInfo(0).fullPath, "Body.Walk");
  EXPECT_EQ(a.GetNextStateInfo(0).shortNameHash, AnimatorRuntime::StringToHash("Walk"));
  EXPECT_EQ(a.GetCurrentStateInfo(0).shortNameHash, AnimatorRuntime::StringToHash("Rest"));
}
