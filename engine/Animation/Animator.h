#pragma once
// Runs an animator controller on its object: parameters, the state of each layer, and
// transitions by conditions and exit times (engine/Animation/README.md has the rules). It
// advances in frame step 8 by scaled (or unscaled) time times `speed`; Update(dt) advances
// it by hand. The current state's clip curves are applied to the object and the clip and
// state events fire on its components; state behaviours hear state and machine changes.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/AnimationEventSender.h"
#include "engine/Animation/AnimatorRuntime.h"
#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Animator : public Component, private AnimatorRuntime::Listener {
 public:
  Animator();
  ~Animator() override;

  static int StringToHash(const std::string& name) { return AnimatorRuntime::StringToHash(name); }

  RuntimeAnimatorController* GetRuntimeAnimatorController() const { return controller_.Get(); }
  // Starts the new controller from its defaults (parameters, default states, behaviours).
  void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
  // The clips of the controller after overrides, in state order.
  std::vector<AnimationClip*> GetAnimationClips() const;

  float speed = 1.0f;
  bool applyRootMotion = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const { return runtime_.GetFloat(name); }
  int GetInteger(const std::string& name) const { return runtime_.GetInteger(name); }
  bool GetBool(const std::string& name) const { return runtime_.GetBool(name); }
  int GetParameterCount() const;
  bool HasParameter(const std::string& name) const;

  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  // Jumps to the state at the next update; `layer` -1 finds it; the default time keeps the
  // time of a state that is already current and starts another at 0.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
  void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kKeepTime);
  void CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0.0f);
  // Advances by `deltaTime` x speed, also while disabled.
  void Update(float deltaTime);
  // Back to the controller's defaults.
  void Rebind();

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const {
    return runtime_.GetCurrentStateInfo(layerIndex);
  }
  AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const {
    return runtime_.GetNextStateInfo(layerIndex);
  }
  bool IsInTransition(int layerIndex) const { return runtime_.IsInTransition(layerIndex); }
  bool HasState(int layerIndex, int stateID) const { return runtime_.HasState(layerIndex, stateID); }
  int GetLayerCount() const { return runtime_.GetLayerCount(); }
  std::string GetLayerName(int layerIndex) const { return runtime_.GetLayerName(layerIndex); }
  int GetLayerIndex(const std::string& layerName) const { return runtime_.GetLayerIndex(layerName); }
  float GetLayerWeight(int layerIndex) const { return runtime_.GetLayerWeight(layerIndex); }
  void SetLayerWeight(int layerIndex, float weight) { runtime_.SetLayerWeight(layerIndex, weight); }

  // The first behaviour of type T anywhere in the controller, or null.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& b : behaviours_) {
      if (auto* t = dynamic_cast<T*>(b.behaviour.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (const auto& b : behaviours_) {
      if (auto* t = dynamic_cast<T*>(b.behaviour.get())) out.push_back(t);
    }
    return out;
  }

  template <class V>
  void Visit(V& v) {
    v("controller", controller_);
    v("speed", speed);
    v("applyRootMotion", applyRootMotion);
    v("updateMode", updateMode);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Frame step 8 for every enabled Animator of live objects.
  static void AdvanceAll(float scaledDt, float unscaledDt);

 private:
  // What the state machine reported during one step, delivered after the step so that a
  // receiver may change or destroy the animator safely.
  struct Notice {
    enum class Kind { StateEnter, StateUpdate, StateExit, MachineEnter, MachineExit, Event } kind;
    int layer = 0;
    AnimatorStateInfo info;
    AnimationEvent event;
  };

  struct BehaviourSlot {
    int layer = 0;
    int state = -1;  // -1: on the layer's machine
    std::unique_ptr<StateMachineBehaviour> behaviour;
  };

  void EnsureController();
  void BuildBehaviours();
  void Warn(const std::string& name, AnimatorRuntime::ParamResult r, const char* type) const;
  void Sample();
  template <class F>
  bool ForBehaviours(int layer, const AnimatorStateInfo* state, F&& f);
  void Deliver(const Notice& n);

  void OnStateEnter(int layer, const AnimatorStateInfo& info) override;
  void OnStateUpdate(int layer, const AnimatorStateInfo& info) override;
  void OnStateExit(int layer, const AnimatorStateInfo& info) override;
  void OnStateMachineEnter(int layer) override;
  void OnStateMachineExit(int layer) override;
  void OnEvent(int layer, const AnimatorStateInfo& info, const AnimationEvent& e) override;

  Ref<RuntimeAnimatorController> controller_;
  Ref<RuntimeAnimatorController> running_;  // the controller the runtime was set up with
  AnimatorRuntime runtime_;
  std::vector<BehaviourSlot> behaviours_;
  std::vector<Notice> notices_;
  AnimationEventSender events_;
};

}  // namespace engine
