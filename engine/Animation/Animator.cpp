/*
 * Drives an AnimatorRuntime for one component and passes on what it reports to state behaviours
 * and event receivers. The parameter setters, the play calls and Update first bring the runtime in
 * line with the assigned controller, because that set-up resets parameters and layers. A step has
 * a fixed order: the runtime advances and queues notices through the listener overrides, the
 * current clips are sampled onto the object, and only then are the notices delivered. Delivery
 * runs code that may swap the controller or destroy the component, so what follows a callback
 * works from locals.
 */
#include "engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Animation/AnimationClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/GuardedCall.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/LiveList.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
using Live = LiveList<Animator>;

// Turns kKeepTime into the NaN that the runtime takes as "no time given"; other values, positive
// infinity included, pass unchanged. On NaN the runtime's Play keeps the time of a state that is
// already current, while its CrossFade starts at 0.
double TimeArg(float t) { return std::isinf(t) && t < 0 ? std::nan("") : static_cast<double>(t); }
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Compares the assigned controller with the one last set up, since Visit exposes controller_
// directly and it can change without the setter. When both are null the runtime must hold none
// either; otherwise it is set up again with null, which drops its layers and values.
void Animator::EnsureController() {
  if (controller_ == running_ && (running_ || !runtime_.GetController())) return;
  running_ = controller_;
  // Has to come before BuildBehaviours, which reads the graph from the runtime.
  runtime_.SetController(controller_.Get());
  BuildBehaviours();
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
  controller_ = controller;
  // Forgetting the running controller makes the comparison in EnsureController fail, so assigning
  // the non-null controller that already runs also restarts it from its defaults.
  running_ = nullptr;
  runtime_.SetController(nullptr);
  EnsureController();
}

// Reads the assigned controller and not the runtime, so the list is available before the first
// set-up.
std::vector<AnimationClip*> Animator::GetAnimationClips() const {
  RuntimeAnimatorController* c = controller_.Get();
  return c ? c->GetAnimationClips() : std::vector<AnimationClip*>{};
}

// Creates this animator's own behaviour objects from the type names in the shared graph. In each
// layer the machine's behaviours come first, then those of the states in order: a layer 0 with one
// on the machine and one on state 1 gives slots (0, -1) and (0, 1). ForBehaviours calls them in
// this order, and GetBehaviour returns the first match in it.
void Animator::BuildBehaviours() {
  behaviours_.clear();
  const AnimatorController* graph = runtime_.GetGraph();
  if (!graph) return;
  auto make = [&](int layer, int state, const std::string& name) {
    std::unique_ptr<StateMachineBehaviour> b = TypeRegistry::Create<StateMachineBehaviour>(name);
    if (!b) {
      Log::Warning("Animator on '" + (GetGameObject() ? GetGameObject()->GetName() : std::string()) +
                   "': state behaviour type '" + name + "' is not registered; skipped");
      return;
    }
    behaviours_.push_back(BehaviourSlot{layer, state, std::move(b)});
  };
  for (int li = 0; li < static_cast<int>(graph->layers.size()); ++li) {
    const auto& layer = graph->layers[li];
    for (const auto& name : layer.behaviours) make(li, -1, name);
    for (int si = 0; si < static_cast<int>(layer.states.size()); ++si) {
      for (const auto& name : layer.states[si].behaviours) make(li, si, name);
    }
  }
}

void Animator::Warn(const std::string& name, AnimatorRuntime::ParamResult r, const char* type) const {
  if (r == AnimatorRuntime::ParamResult::Ok) return;
  const std::string who = GetGameObject() ? GetGameObject()->GetName() : std::string();
  if (r == AnimatorRuntime::ParamResult::Missing) {
    Log::Warning("Animator on '" + who + "': parameter '" + name + "' does not exist");
  } else {
    Log::Warning("Animator on '" + who + "': parameter '" + name + "' is not a " + type);
  }
}

// The controller must be in place before the value is written: a later set-up would put every
// parameter back to its default and lose it. The other parameter setters follow the same order.
void Animator::SetFloat(const std::string& name, float value) {
  EnsureController();
  Warn(name, runtime_.SetFloat(name, value), "float");
}
void Animator::SetInteger(const std::string& name, int value) {
  EnsureController();
  Warn(name, runtime_.SetInteger(name, value), "int");
}
void Animator::SetBool(const std::string& name, bool value) {
  EnsureController();
  Warn(name, runtime_.SetBool(name, value), "bool");
}
void Animator::SetTrigger(const std::string& name) {
  EnsureController();
  Warn(name, runtime_.SetTrigger(name), "trigger");
}
void Animator::ResetTrigger(const std::string& name) {
  EnsureController();
  Warn(name, runtime_.ResetTrigger(name), "trigger");
}

// Being const, this does not set the controller up; until Awake or a non-const call has done so,
// the count is 0 and HasParameter finds nothing.
int Animator::GetParameterCount() const {
  const AnimatorController* g = runtime_.GetGraph();
  return g ? static_cast<int>(g->parameters.size()) : 0;
}

bool Animator::HasParameter(const std::string& name) const {
  const AnimatorController* g = runtime_.GetGraph();
  return g && g->FindParameter(name) >= 0;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  EnsureController();
  if (!runtime_.Play(stateName, layer, TimeArg(normalizedTime))) {
    Log::Warning("Animator on '" + (GetGameObject() ? GetGameObject()->GetName() : std::string()) +
                 "': cannot play state '" + stateName + "': no such state");
  }
}

void Animator::CrossFade(const std::string& stateName, float duration, int layer, float offset) {
  EnsureController();
  if (!runtime_.CrossFade(stateName, duration, layer, TimeArg(offset), false)) {
    Log::Warning("Animator on '" + (GetGameObject() ? GetGameObject()->GetName() : std::string()) +
                 "': cannot cross-fade to state '" + stateName + "': no such state");
  }
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float duration, int layer, float offset) {
  EnsureController();
  // The offset skips TimeArg because it is a time in seconds with a plain default of 0; the
  // runtime divides it by the destination's length when it carries out the request.
  if (!runtime_.CrossFade(stateName, duration, layer, offset, true)) {
    Log::Warning("Animator on '" + (GetGameObject() ? GetGameObject()->GetName() : std::string()) +
                 "': cannot cross-fade to state '" + stateName + "': no such state");
  }
}

void Animator::Update(float deltaTime) {
  EnsureController();
  // The callbacks of this call only fill notices_, so no behaviour or event receiver runs while
  // the layers are being stepped. A negative speed makes the whole step negative.
  runtime_.Update(static_cast<double>(deltaTime) * speed, this);
  Sample();
  // Notices of this step; a receiver may run a nested Update, which delivers its own.
  std::vector<Notice> notices;
  // The swap leaves the member list empty, so a nested Update cannot deliver these notices a
  // second time.
  notices.swap(notices_);
  // Held by a local because the animator's own members can no longer be read once a receiver has
  // destroyed it.
  const std::shared_ptr<detail::ObjectControl> self = Control();
  for (const Notice& n : notices) {
    if (!self->object) return;  // destroyed by a receiver: nothing more of it runs
    Deliver(n);
  }
}

void Animator::Deliver(const Notice& n) {
  switch (n.kind) {
    case Notice::Kind::StateEnter:
      ForBehaviours(n.layer, &n.info,
                    [&](StateMachineBehaviour& b) { b.OnStateEnter(*this, n.info, n.layer); });
      break;
    case Notice::Kind::StateUpdate:
      ForBehaviours(n.layer, &n.info,
                    [&](StateMachineBehaviour& b) { b.OnStateUpdate(*this, n.info, n.layer); });
      break;
    case Notice::Kind::StateExit:
      ForBehaviours(n.layer, &n.info,
                    [&](StateMachineBehaviour& b) { b.OnStateExit(*this, n.info, n.layer); });
      break;
    case Notice::Kind::MachineEnter: {
      // The machine is identified by the hash of its layer's name. The null state below limits the
      // call to behaviours on the machine itself.
      const int hash = StringToHash(runtime_.GetLayerName(n.layer));
      ForBehaviours(n.layer, nullptr, [&](StateMachineBehaviour& b) { b.OnStateMachineEnter(*this, hash); });
      break;
    }
    case Notice::Kind::MachineExit: {
      const int hash = StringToHash(runtime_.GetLayerName(n.layer));
      ForBehaviours(n.layer, nullptr, [&](StateMachineBehaviour& b) { b.OnStateMachineExit(*this, hash); });
      break;
    }
    case Notice::Kind::Event:
      if (GameObject* g = GetGameObject()) {
        AnimationEventSender::Send(*g, n.event, "Animator", n.info.name, events_, Control());
      }
      break;
  }
}

void Animator::Rebind() {
  running_ = nullptr;
  runtime_.SetController(nullptr);
  EnsureController();
}

void Animator::Sample() {
  GameObject* g = GetGameObject();
  if (!g) return;
  for (int li = 0; li < runtime_.GetLayerCount(); ++li) {
    // During a transition this is still the clip of the state being left; the destination's clip
    // is applied once the runtime has made it current.
    AnimationClip* clip = runtime_.GetCurrentClip(li);
    if (!clip || clip->GetCurves().empty()) continue;
    const AnimatorStateInfo info = runtime_.GetCurrentStateInfo(li);
    // Normalized time counts on past 1, so a looping clip of 2 seconds at 1.25 gives 2.5 seconds,
    // which WrapTime then maps into the clip.
    const double t = static_cast<double>(info.normalizedTime) * clip->length;
    clip->SampleAnimation(*g, static_cast<float>(AnimationClip::WrapTime(
                                  t, info.loop ? WrapMode::Loop : WrapMode::Once, clip->length)));
  }
}

template <class F>
bool Animator::ForBehaviours(int layer, const AnimatorStateInfo* state, F&& f) {
  // -2 matches no slot, unlike -1, which marks the behaviours on the machine. Those hear every
  // state notice of their layer, whereas a state's own behaviours need an equal index.
  int stateIndex = -2;
  if (state) {
    const AnimatorController* g = runtime_.GetGraph();
    stateIndex =
        g && layer < static_cast<int>(g->layers.size()) ? g->layers[layer].FindState(state->name) : -2;
  }
  // Pointers to the behaviours of this call: a callback may swap the controller, which
  // rebuilds the list, or destroy the animator; the walk then stops.
  std::vector<StateMachineBehaviour*> targets;
  for (const auto& b : behaviours_) {
    if (b.layer != layer) continue;
    if (b.state == -1 || (state && b.state == stateIndex)) targets.push_back(b.behaviour.get());
  }
  const Ref<RuntimeAnimatorController> graph = running_;
  const std::shared_ptr<detail::ObjectControl> self = Control();
  // Copied before the first callback, since the handler below may have to log after the callback
  // has destroyed the object.
  const std::string who = GetGameObject() ? GetGameObject()->GetName() : std::string();
  for (StateMachineBehaviour* b : targets) {
    GuardedCall([&] { f(*b); }, [&](const std::exception* e) {
      if (e)
        Log::Exception(*e, "state behaviour on '" + who + "'");
      else
        Log::Exception("state behaviour on '" + who + "' threw a non-standard exception");
    });
    if (!self->object || !(running_ == graph)) return false;
  }
  return true;
}

// Each listener override queues a copy of the info, so a receiver sees the state as it was when
// the runtime reported it, even if later events of the step moved it on.
void Animator::OnStateEnter(int layer, const AnimatorStateInfo& info) {
  notices_.push_back(Notice{Notice::Kind::StateEnter, layer, info, {}});
}

void Animator::OnStateUpdate(int layer, const AnimatorStateInfo& info) {
  notices_.push_back(Notice{Notice::Kind::StateUpdate, layer, info, {}});
}

void Animator::OnStateExit(int layer, const AnimatorStateInfo& info) {
  notices_.push_back(Notice{Notice::Kind::StateExit, layer, info, {}});
}

// Machine notices leave the state info at its defaults, as no single state belongs to them.
void Animator::OnStateMachineEnter(int layer) {
  notices_.push_back(Notice{Notice::Kind::MachineEnter, layer, {}, {}});
}

void Animator::OnStateMachineExit(int layer) {
  notices_.push_back(Notice{Notice::Kind::MachineExit, layer, {}, {}});
}

void Animator::OnEvent(int layer, const AnimatorStateInfo& info, const AnimationEvent& e) {
  notices_.push_back(Notice{Notice::Kind::Event, layer, info, e});
}

void Animator::Awake() { EnsureController(); }

void Animator::OnEnable() { Live::Add(this); }

void Animator::OnDisable() { Live::Remove(this); }

void Animator::AdvanceAll(float scaledDt, float unscaledDt) {
  // Updates run user code that can enable, disable or destroy animators, so the walk uses a copy
  // of the list and checks each entry again when its turn comes.
  const std::vector<Ref<Animator>> snapshot = Live::Snapshot();
  for (const auto& r : snapshot) {
    Animator* a = r.Get();
    if (!a || !a->IsActiveAndEnabled()) continue;
    // AnimatePhysics has no branch of its own and advances by scaled time like Normal.
    a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt);
  }
}

void areas::AnimatorsFrame() { Animator::AdvanceAll(Time::GetDeltaTime(), Time::GetUnscaledDeltaTime()); }
void areas::AnimatorsStop() { Live::Clear(); }

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT(engine::Animator, "Animator")
BOLTMERE_REGISTER_ENUM(engine::AnimatorUpdateMode,
                       {{"Normal", engine::AnimatorUpdateMode::Normal},
                        {"AnimatePhysics", engine::AnimatorUpdateMode::AnimatePhysics},
                        {"UnscaledTime", engine::AnimatorUpdateMode::UnscaledTime}})
