#pragma once
// The state machine of one Animator over a controller's plain data: parameter values, and
// per layer the current state, a running transition and the times of both. Knows nothing of
// objects: what happens (state enter/update/exit, machine enter/exit, events passed) is told
// to a listener. Play and cross-fade requests take effect at the next Update, as the state
// reported before that Update is still the old one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/AnimatorStateInfo.h"
#include "engine/Core/Ref.h"

namespace engine {

class AnimatorRuntime {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnStateEnter(int /*layer*/, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(int /*layer*/, const AnimatorStateInfo&) {}
    virtual void OnStateExit(int /*layer*/, const AnimatorStateInfo&) {}
    virtual void OnStateMachineEnter(int /*layer*/) {}
    virtual void OnStateMachineExit(int /*layer*/) {}
    virtual void OnEvent(int /*layer*/, const AnimatorStateInfo&, const AnimationEvent&) {}
  };

  enum class ParamResult { Ok, Missing, WrongType };

  // CRC-32 of the name, as a signed int: the hash of state and parameter names.
  static int StringToHash(const std::string& name);

  // Starts over with `controller`: parameters at their defaults, every layer at its default
  // state at time 0, entered at the next Update.
  void SetController(RuntimeAnimatorController* controller);
  RuntimeAnimatorController* GetController() const { return controller_.Get(); }
  const AnimatorController* GetGraph() const;
  // Back to the defaults of the current controller.
  void Rebind() { SetController(controller_.Get()); }

  ParamResult SetFloat(const std::string& name, float value);
  ParamResult SetInteger(const std::string& name, int value);
  ParamResult SetBool(const std::string& name, bool value);
  ParamResult SetTrigger(const std::string& name);
  ParamResult ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  bool IsParameterSet(const std::string& name) const;  // trigger or bool currently true

  // `layer` -1 takes the first layer that has the state. `normalizedTime` NaN keeps the time
  // when the state is already current, else starts at 0. False when no such state.
  bool Play(const std::string& state, int layer, double normalizedTime);
  // A transition of `duration` (normalized of the current state, or seconds when `fixed`)
  // to `state`, starting it at `offset` (normalized, or seconds when `fixed`; NaN for 0).
  bool CrossFade(const std::string& state, double duration, int layer, double offset, bool fixed);

  // Advances every layer by `dt` seconds (already multiplied by the animator's speed).
  void Update(double dt, Listener* listener);

  int GetLayerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(const std::string& name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // The clip the layer's current state plays (after overrides), or null.
  AnimationClip* GetCurrentClip(int layer) const;
  // Index of the layer's current state in the graph, -1 when none.
  int GetCurrentStateIndex(int layer) const;
  bool HasState(int layer, int stateHash) const;

 private:
  struct Playing {
    int state = -1;
    double time = 0.0;  // normalized, unwrapped
    bool fresh = true;  // no step taken since entering: events at the start time still fire
  };
  struct Request {
    int state = -1;
    double normalizedTime = 0.0;
    bool crossFade = false;
    double duration = 0.0;
    bool fixed = false;
  };
  struct Layer {
    Playing current;
    Playing next;
    bool inTransition = false;
    double transitionElapsed = 0.0;   // seconds
    double transitionDuration = 0.0;  // seconds
    bool entered = false;
    float weight = 1.0f;
    std::optional<Request> pending;
  };
  struct Value {
    AnimatorControllerParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  const AnimatorControllerLayer* LayerData(int layer) const;
  const AnimatorState* StateData(int layer, int state) const;
  AnimationClip* ClipOf(const AnimatorState& s) const;
  double LengthOf(const AnimatorState& s) const;  // seconds of one pass at speed 1
  double SpeedOf(const AnimatorState& s) const;
  bool LoopsOf(const AnimatorState& s) const;
  AnimatorStateInfo InfoOf(int layer, const Playing& p) const;
  // A state's names and their hashes, as InfoOf gives them; worked out again only when the
  // state or one of the names changed.
  struct Names {
    const AnimatorState* state = nullptr;
    std::string layerName, name, tag, fullPath;
    int shortNameHash = 0, fullPathHash = 0, tagHash = 0;
  };
  const Names& NamesOf(int layer, const AnimatorControllerLayer& l, const AnimatorState& s) const;
  Value* Find(const std::string& name, AnimatorControllerParameterType type, ParamResult& r);
  const Value* FindAny(const std::string& name) const;
  int ResolveLayer(const std::string& state, int layer) const;

  bool Advance(int layer, Playing& p, double dt, Listener* l);  // false: aborted
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  bool ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, double prev, double now,
                       double speed) const;
  const AnimatorStateTransition* PickTransition(int layer, double prev, double now) const;
  bool StartTransition(int layer, int destination, double offset, double durationSeconds, bool toExit,
                       Listener* l);
  bool Finish(int layer, Listener* l);
  bool Alive(std::uint64_t generation) const { return generation == generation_; }

  Ref<RuntimeAnimatorController> controller_;
  std::vector<Layer> layers_;
  std::vector<Value> values_;
  std::uint64_t generation_ = 0;  // bumped by SetController: callbacks may replace the graph
  // The names of the states asked about last, two per layer (a transition asks about two):
  // slots 2 * layer and 2 * layer + 1, the one to replace next in namesNext_[layer].
  mutable std::vector<Names> names_;
  mutable std::vector<unsigned char> namesNext_;
};

}  // namespace engine
