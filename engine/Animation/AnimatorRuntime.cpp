/*
 * Runs a controller's state machines: each layer has a current state, a next state while a
 * transition lasts, and at most one pending request. Values and layers are stored in the order of
 * the graph's parameters and layers, so an index fits both sides. Play and CrossFade only store a
 * request; Update carries it out, advances the times, reports to the listener, completes
 * transitions and picks new ones, layer by layer. A listener may replace the controller during a
 * callback, so the stepping methods return false when that happens and their callers stop at once.
 */
#include "engine/Animation/AnimatorRuntime.h"

#include <cmath>
#include <limits>

#include "engine/Animation/AnimationClip.h"

namespace engine {

namespace {
std::uint32_t Crc32(const std::string& s) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : s) {
    crc ^= c;
    // The subtraction turns the low bit into a mask of all ones or all zeros, so the polynomial is
    // applied only when that bit is set, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
}  // namespace

// Compares hashes and not text, so two tags with the same hash count as equal.
bool AnimatorStateInfo::IsTag(const std::string& t) const {
  return tagHash == AnimatorRuntime::StringToHash(t);
}

// The unsigned checksum is kept as an int, so about half of all hashes are negative; a negative
// value is not an error mark.
int AnimatorRuntime::StringToHash(const std::string& name) { return static_cast<int>(Crc32(name)); }

void AnimatorRuntime::SetController(RuntimeAnimatorController* controller) {
  // Lets a step that is still on the call stack notice, through its saved generation, that the
  // layers it was working on are gone.
  ++generation_;
  controller_ = controller;
  layers_.clear();
  values_.clear();
  const AnimatorController* graph = GetGraph();
  if (!graph) return;
  for (const auto& p : graph->parameters) {
    Value v{p.type};
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset even if the asset gives it a default of true.
    v.b = p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
    values_.push_back(v);
  }
  for (const auto& l : graph->layers) {
    Layer run;
    run.weight = l.defaultWeight;
    // This is -1 for a layer without states. StateData then yields null, and the layer is stepped
    // without state callbacks or transitions.
    run.current.state = l.DefaultStateIndex();
    layers_.push_back(run);
  }
  if (!layers_.empty()) layers_[0].weight = 1.0f;  // the base layer always counts fully
}

const AnimatorController* AnimatorRuntime::GetGraph() const {
  RuntimeAnimatorController* c = controller_.Get();
  return c ? c->GetGraph() : nullptr;
}

// --- parameters -------------------------------------------------------------------------

AnimatorRuntime::Value* AnimatorRuntime::Find(const std::string& name, AnimatorControllerParameterType type,
                                              ParamResult& r) {
  // The parameter's index in the graph is also its index in values_. The graph is shared data and
  // may have grown since SetController, so the index is checked against the values as well. The
  // returned pointer holds only until the next SetController.
  const AnimatorController* graph = GetGraph();
  int i = graph ? graph->FindParameter(name) : -1;
  if (i < 0 || i >= static_cast<int>(values_.size())) {
    r = ParamResult::Missing;
    return nullptr;
  }
  if (values_[i].type != type) {
    r = ParamResult::WrongType;
    return nullptr;
  }
  r = ParamResult::Ok;
  return &values_[i];
}

// Ignores the type, which callers must check themselves: the getters return 0 or false on a
// mismatch, and conditions and speeds have rules of their own.
const AnimatorRuntime::Value* AnimatorRuntime::FindAny(const std::string& name) const {
  const AnimatorController* graph = GetGraph();
  int i = graph ? graph->FindParameter(name) : -1;
  if (i < 0 || i >= static_cast<int>(values_.size())) return nullptr;
  return &values_[i];
}

AnimatorRuntime::ParamResult AnimatorRuntime::SetFloat(const std::string& name, float value) {
  ParamResult r;
  if (Value* v = Find(name, AnimatorControllerParameterType::Float, r)) v->f = value;
  return r;
}

AnimatorRuntime::ParamResult AnimatorRuntime::SetInteger(const std::string& name, int value) {
  ParamResult r;
  if (Value* v = Find(name, AnimatorControllerParameterType::Int, r)) v->i = value;
  return r;
}

AnimatorRuntime::ParamResult AnimatorRuntime::SetBool(const std::string& name, bool value) {
  ParamResult r;
  if (Value* v = Find(name, AnimatorControllerParameterType::Bool, r)) v->b = value;
  return r;
}

AnimatorRuntime::ParamResult AnimatorRuntime::SetTrigger(const std::string& name) {
  ParamResult r;
  if (Value* v = Find(name, AnimatorControllerParameterType::Trigger, r)) v->b = true;
  return r;
}

AnimatorRuntime::ParamResult AnimatorRuntime::ResetTrigger(const std::string& name) {
  ParamResult r;
  if (Value* v = Find(name, AnimatorControllerParameterType::Trigger, r)) v->b = false;
  return r;
}

float AnimatorRuntime::GetFloat(const std::string& name) const {
  const Value* v = FindAny(name);
  return v && v->type == AnimatorControllerParameterType::Float ? v->f : 0.0f;
}

int AnimatorRuntime::GetInteger(const std::string& name) const {
  const Value* v = FindAny(name);
  return v && v->type == AnimatorControllerParameterType::Int ? v->i : 0;
}

bool AnimatorRuntime::GetBool(const std::string& name) const {
  const Value* v = FindAny(name);
  // Triggers can be read as bools; true means set and not yet consumed or reset.
  return v &&
         (v->type == AnimatorControllerParameterType::Bool ||
          v->type == AnimatorControllerParameterType::Trigger) &&
         v->b;
}

bool AnimatorRuntime::IsParameterSet(const std::string& name) const { return GetBool(name); }

// --- layers and states ------------------------------------------------------------------

const AnimatorControllerLayer* AnimatorRuntime::LayerData(int layer) const {
  const AnimatorController* graph = GetGraph();
  // Checks both the graph and the run-time layers, so a non-null result also means that
  // layers_[layer] exists.
  if (!graph || layer < 0 || layer >= static_cast<int>(graph->layers.size()) ||
      layer >= static_cast<int>(layers_.size())) {
    return nullptr;
  }
  return &graph->layers[layer];
}

const AnimatorState* AnimatorRuntime::StateData(int layer, int state) const {
  const AnimatorControllerLayer* l = LayerData(layer);
  if (!l || state < 0 || state >= static_cast<int>(l->states.size())) return nullptr;
  return &l->states[state];
}

AnimationClip* AnimatorRuntime::ClipOf(const AnimatorState& s) const {
  // An override controller may replace the state's clip, so length, looping, events and sampling
  // have to get the clip from here and not from the state.
  RuntimeAnimatorController* c = controller_.Get();
  return c ? c->ResolveClip(s.clip.Get()) : s.clip.Get();
}

double AnimatorRuntime::LengthOf(const AnimatorState& s) const {
  // A state without a clip (or with an empty one) lasts one second, so that its normalized
  // time and exit times still advance.
  AnimationClip* clip = ClipOf(s);
  return clip && clip->length > 0.0f ? clip->length : 1.0;
}

double AnimatorRuntime::SpeedOf(const AnimatorState& s) const {
  // A state speed of 2 with a parameter of -0.5 gives -1, which plays backwards. A missing
  // parameter, or one that is not a float, leaves the state's speed as it is.
  double speed = s.speed;
  if (!s.speedParameter.empty()) {
    const Value* v = FindAny(s.speedParameter);
    if (v && v->type == AnimatorControllerParameterType::Float) speed *= v->f;
  }
  return speed;
}

bool AnimatorRuntime::LoopsOf(const AnimatorState& s) const {
  if (s.loop >= 0) return s.loop == 1;
  AnimationClip* clip = ClipOf(s);
  return clip && (clip->wrapMode == WrapMode::Loop || clip->wrapMode == WrapMode::PingPong);
}

const AnimatorRuntime::Names& AnimatorRuntime::NamesOf(int layer, const AnimatorControllerLayer& l,
                                                       const AnimatorState& s) const {
  // Each layer has two cache slots, layer 1 using 2 and 3, so the current and the next state of a
  // transition can both stay cached without pushing each other out.
  const auto first = static_cast<std::size_t>(layer) * 2;
  if (names_.size() < first + 2) {
    names_.resize(first + 2);
    namesNext_.resize(static_cast<std::size_t>(layer) + 1, 0);
  }
  for (std::size_t i = first; i < first + 2; ++i) {
    const Names& n = names_[i];
    // The address alone is not enough: a state may be renamed in place, or another may come to lie
    // at the same address. Comparing the texts as well makes the entry rebuild in both cases.
    if (n.state == &s && n.name == s.name && n.tag == s.tag && n.layerName == l.name) return n;
  }
  unsigned char& next = namesNext_[static_cast<std::size_t>(layer)];
  Names& n = names_[first + next];
  // Flips between 0 and 1, so the next miss overwrites the slot that was filled longer ago.
  next = static_cast<unsigned char>(1 - next);
  n.state = &s;
  n.layerName = l.name;
  n.name = s.name;
  n.tag = s.tag;
  n.fullPath = l.name + "." + s.name;
  n.shortNameHash = StringToHash(s.name);
  n.fullPathHash = StringToHash(n.fullPath);
  n.tagHash = StringToHash(s.tag);
  return n;
}

AnimatorStateInfo AnimatorRuntime::InfoOf(int layer, const Playing& p) const {
  AnimatorStateInfo info;
  const AnimatorControllerLayer* l = LayerData(layer);
  const AnimatorState* s = StateData(layer, p.state);
  // An unknown layer or state gives an info with default values, so callers need not check first.
  if (!l || !s) return info;
  const Names& names = NamesOf(layer, *l, *s);
  info.name = names.name;
  info.fullPath = names.fullPath;
  info.shortNameHash = names.shortNameHash;
  info.fullPathHash = names.fullPathHash;
  info.tagHash = names.tagHash;
  info.normalizedTime = static_cast<float>(p.time);
  double speed = SpeedOf(*s);
  double length = LengthOf(*s);
  // The time one pass takes at the present speed: a clip of 2 seconds at speed -2 reports 1
  // second. At speed 0 the clip's own length is given, which avoids a division by zero.
  info.length = static_cast<float>(speed != 0.0 ? length / std::fabs(speed) : length);
  info.speed = s->speed;
  info.speedMultiplier = 1.0f;
  if (!s->speedParameter.empty()) {
    const Value* v = FindAny(s->speedParameter);
    if (v && v->type == AnimatorControllerParameterType::Float) info.speedMultiplier = v->f;
  }
  info.loop = LoopsOf(*s);
  return info;
}

std::string AnimatorRuntime::GetLayerName(int layer) const {
  const AnimatorControllerLayer* l = LayerData(layer);
  return l ? l->name : std::string();
}

int AnimatorRuntime::GetLayerIndex(const std::string& name) const {
  for (int i = 0; i < GetLayerCount(); ++i) {
    if (GetLayerName(i) == name) return i;
  }
  return -1;
}

float AnimatorRuntime::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < GetLayerCount() ? layers_[layer].weight : 0.0f;
}

void AnimatorRuntime::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < GetLayerCount()) layers_[layer].weight = weight;
}

AnimatorStateInfo AnimatorRuntime::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) return {};
  return InfoOf(layer, layers_[layer].current);
}

AnimatorStateInfo AnimatorRuntime::GetNextStateInfo(int layer) const {
  if (layer < 0 || layer >= GetLayerCount() || !layers_[layer].inTransition) return {};
  return InfoOf(layer, layers_[layer].next);
}

bool AnimatorRuntime::IsInTransition(int layer) const {
  return layer >= 0 && layer < GetLayerCount() && layers_[layer].inTransition;
}

AnimationClip* AnimatorRuntime::GetCurrentClip(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) return nullptr;
  const AnimatorState* s = StateData(layer, layers_[layer].current.state);
  return s ? ClipOf(*s) : nullptr;
}

int AnimatorRuntime::GetCurrentStateIndex(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) return -1;
  return StateData(layer, layers_[layer].current.state) ? layers_[layer].current.state : -1;
}

bool AnimatorRuntime::HasState(int layer, int stateHash) const {
  const AnimatorControllerLayer* l = LayerData(layer);
  if (!l) return false;
  for (const auto& s : l->states) {
    // Accepts the hash of the bare state name as well as that of "Layer.State".
    if (StringToHash(s.name) == stateHash || StringToHash(l->name + "." + s.name) == stateHash) return true;
  }
  return false;
}

int AnimatorRuntime::ResolveLayer(const std::string& state, int layer) const {
  // A given layer must contain the state itself, with no fallback to others. A negative layer
  // searches them all, and the lowest index wins when several have a state of that name.
  if (layer >= 0) return LayerData(layer) && LayerData(layer)->FindState(state) >= 0 ? layer : -1;
  for (int i = 0; i < GetLayerCount(); ++i) {
    if (LayerData(i) && LayerData(i)->FindState(state) >= 0) return i;
  }
  return -1;
}

bool AnimatorRuntime::Play(const std::string& state, int layer, double normalizedTime) {
  int li = ResolveLayer(state, layer);
  if (li < 0) return false;
  Request r;
  r.state = LayerData(li)->FindState(state);
  r.normalizedTime = normalizedTime;
  // There is one pending slot per layer, so of several Play and CrossFade calls before the next
  // step the last one wins. A NaN time is stored as it is, since only the step knows which state
  // is current by then.
  layers_[li].pending = r;
  return true;
}

bool AnimatorRuntime::CrossFade(const std::string& state, double duration, int layer, double offset,
                                bool fixed) {
  int li = ResolveLayer(state, layer);
  if (li < 0) return false;
  Request r;
  r.state = LayerData(li)->FindState(state);
  // A cross-fade begins a new run of its destination, so there is no time to keep and NaN becomes
  // 0.
  r.normalizedTime = std::isnan(offset) ? 0.0 : offset;
  r.crossFade = true;
  r.duration = duration;
  r.fixed = fixed;
  layers_[li].pending = r;
  return true;
}

// --- stepping ---------------------------------------------------------------------------

bool AnimatorRuntime::Advance(int layer, Playing& p, double dt, Listener* l) {
  const AnimatorState* s = StateData(layer, p.state);
  // A missing state is not a failure: true lets the step go on, while false is kept for a
  // controller replaced by the listener.
  if (!s) return true;
  const std::uint64_t gen = generation_;
  const double length = LengthOf(*s);
  const double prev = p.time;
  // Time is a fraction of the length: 0.5 seconds at speed 2 in a state of 4 seconds adds 0.25. It
  // is not wrapped here; exit times and event ranges rely on it counting on past 1.
  p.time += dt * SpeedOf(*s) / length;
  const bool fresh = p.fresh;
  p.fresh = false;
  if (!l) return true;
  const WrapMode mode = LoopsOf(*s) ? WrapMode::Loop : WrapMode::Once;
  std::vector<const AnimationEvent*> passed;
  if (AnimationClip* clip = ClipOf(*s)) {
    // Events are placed in seconds, so both ends of the step are scaled back by the length. The
    // fresh flag is passed on for the first step only, so that an event lying exactly at the start
    // time is not missed.
    AnimationClip::EventsPassed(clip->GetEvents(), length, mode, prev * length, p.time * length, fresh,
                                passed);
  }
  AnimationClip::EventsPassed(s->events, length, mode, prev * length, p.time * length, fresh, passed);
  if (!passed.empty()) {
    // Copies: a receiver may change the graph or the clip while its event runs.
    std::vector<AnimationEvent> events;
    for (const AnimationEvent* e : passed) events.push_back(*e);
    AnimatorStateInfo info = InfoOf(layer, p);
    for (const auto& e : events) {
      l->OnEvent(layer, info, e);
      // Once this fails, p and s may refer to freed data, so nothing of them may be touched before
      // returning.
      if (!Alive(gen)) return false;
    }
  }
  // The info is built anew because an event receiver may have changed the parameter that scales
  // the speed.
  l->OnStateUpdate(layer, InfoOf(layer, p));
  return Alive(gen);
}

// All conditions must hold. An empty list does too, which lets a transition go by its exit time
// alone, and an unknown parameter fails the whole transition.
bool AnimatorRuntime::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const auto& c : t.conditions) {
    const Value* v = FindAny(c.parameter);
    if (!v) return false;
    double x = v->type == AnimatorControllerParameterType::Float ? v->f
               : v->type == AnimatorControllerParameterType::Int ? static_cast<double>(v->i)
                                                                 : (v->b ? 1.0 : 0.0);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v->b && (v->type == AnimatorControllerParameterType::Bool ||
                      v->type == AnimatorControllerParameterType::Trigger);
        break;
      case AnimatorConditionMode::IfNot:
        // Only a bool can satisfy this mode; an unset trigger does not.
        ok = v->type == AnimatorControllerParameterType::Bool && !v->b;
        break;
      case AnimatorConditionMode::Greater:
        ok = x > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = x < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // The threshold is cut to a whole number first, so 2.7 is compared as 2.
        ok = x == static_cast<double>(static_cast<int>(c.threshold));
        break;
      case AnimatorConditionMode::NotEqual:
        ok = x != static_cast<double>(static_cast<int>(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool AnimatorRuntime::ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, double prev,
                                      double now, double speed) const {
  const double e = t.exitTime;
  if (LoopsOf(s) && e < 1.0) {
    // A looping state meets an exit time below 1 on every pass: at e, e + 1, e + 2, ...
    if (speed >= 0) {
      // Finds the first pass whose exit point lies after prev. With e = 0.75, prev = 1.6 and now =
      // 1.8, k is floor(0.85) + 1 = 1, and 1.75 <= 1.8 holds. A step that starts exactly on an
      // exit point does not count that point again. The maximum keeps the first point at e itself
      // when time is still before it.
      double k = std::max(0.0, std::floor(prev - e) + 1.0);
      return e + k <= now;
    }
    // The mirror image for falling time: with e = 0.25, prev = 1.3 and now = 1.2, k is ceil(0.95)
    // = 1, and 1.25 lies below prev, so the point was crossed.
    double k = std::max(0.0, std::ceil(now - e));
    return e + k < prev;
  }
  // Played forwards a state stays past its exit time; played backwards it reaches the exit
  // time when its time falls to it.
  if (speed >= 0) return now >= e;
  return prev > e && now <= e;
}

const AnimatorStateTransition* AnimatorRuntime::PickTransition(int layer, double prev, double now) const {
  const AnimatorControllerLayer* l = LayerData(layer);
  const AnimatorState* s = StateData(layer, layers_[layer].current.state);
  if (!l || !s) return nullptr;
  // The direction the time moved in (a negative animator speed reverses a forward state).
  const double speed = now != prev ? now - prev : SpeedOf(*s);
  auto usable = [&](const AnimatorStateTransition& t) {
    // A transition with neither a condition nor an exit time can never be told when to go.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    if (t.hasExitTime && !ExitTimeReached(t, *s, prev, now, speed)) return false;
    return ConditionsHold(t);
  };
  // Transitions from any state come first.
  for (const auto& t : l->anyStateTransitions) {
    if (!t.isExit) {
      int dest = l->FindState(t.destinationState);
      if (dest < 0) continue;
      // Without this check a condition that stays true would restart the current state over and
      // over, as any-state transitions are tested in every state.
      if (dest == layers_[layer].current.state && !t.canTransitionToSelf) continue;
    }
    if (usable(t)) return &t;
  }
  for (const auto& t : s->transitions) {
    // A transition whose destination is not in the layer is passed over, and the next one in the
    // list gets its chance.
    if (!t.isExit && l->FindState(t.destinationState) < 0) continue;
    if (usable(t)) return &t;
  }
  return nullptr;
}

bool AnimatorRuntime::StartTransition(int layer, int destination, double offset, double durationSeconds,
                                      bool toExit, Listener* l) {
  const std::uint64_t gen = generation_;
  if (toExit) {
    // Leaving the machine returns through its entry to the default state.
    if (l) {
      l->OnStateMachineExit(layer);
      if (!Alive(gen)) return false;
      l->OnStateMachineEnter(layer);
      if (!Alive(gen)) return false;
    }
  }
  // Taken only after the callbacks above, because a controller change in one of them would have
  // replaced the layers.
  Layer& r = layers_[layer];
  // The source stays current and keeps advancing next to the new state, so the destination's enter
  // is reported before the source's exit, which follows in Finish.
  r.next = Playing{destination, offset, true};
  r.inTransition = true;
  r.transitionElapsed = 0.0;
  r.transitionDuration = durationSeconds;
  if (l) {
    l->OnStateEnter(layer, InfoOf(layer, r.next));
    if (!Alive(gen)) return false;
  }
  // A duration of zero or less completes here, so enter and exit are both reported within the same
  // step.
  if (layers_[layer].transitionDuration <= 0.0) return Finish(layer, l);
  return true;
}

bool AnimatorRuntime::Finish(int layer, Listener* l) {
  const std::uint64_t gen = generation_;
  Layer& r = layers_[layer];
  if (!r.inTransition) return true;
  // Must be read before current is overwritten, as the exit is reported for the state being left.
  // When the listener hears it, the destination is already current.
  AnimatorStateInfo leaving = InfoOf(layer, r.current);
  // Takes over the time and fresh flag of the destination, so it carries on where the transition
  // has brought it.
  r.current = r.next;
  r.next = Playing{};
  r.inTransition = false;
  r.transitionElapsed = r.transitionDuration = 0.0;
  if (l) {
    l->OnStateExit(layer, leaving);
    if (!Alive(gen)) return false;
  }
  return true;
}

void AnimatorRuntime::Update(double dt, Listener* l) {
  const std::uint64_t gen = generation_;
  for (int li = 0; li < GetLayerCount(); ++li) {
    const AnimatorControllerLayer* data = LayerData(li);
    if (!data) continue;
    if (!layers_[li].entered) {
      // Set even without a listener; the enter calls belong to a layer's first step and are not
      // made up for later.
      layers_[li].entered = true;
      if (l) {
        l->OnStateMachineEnter(li);
        if (!Alive(gen)) return;
        if (StateData(li, layers_[li].current.state)) {
          l->OnStateEnter(li, InfoOf(li, layers_[li].current));
          if (!Alive(gen)) return;
        }
      }
    }
    if (layers_[li].pending) {
      Request req = *layers_[li].pending;
      // Cleared before any callback runs, so that a Play made by the listener during this step is
      // kept as a new request for the next one.
      layers_[li].pending.reset();
      if (layers_[li].inTransition) {
        // An interrupted transition leaves its destination unfinished.
        AnimatorStateInfo dropped = InfoOf(li, layers_[li].next);
        // The dropped destination had its enter reported when the transition began, so it gets an
        // exit here. The source state is still current and becomes the source of a new cross-fade,
        // or is replaced by Play.
        layers_[li].inTransition = false;
        layers_[li].next = Playing{};
        if (l) {
          l->OnStateExit(li, dropped);
          if (!Alive(gen)) return;
        }
      }
      Layer& run = layers_[li];
      if (req.crossFade) {
        const AnimatorState* src = StateData(li, run.current.state);
        double seconds = req.duration;
        if (!req.fixed && src) {
          double speed = std::fabs(SpeedOf(*src));
          // A normalized duration is a share of the source's playing time: 0.25 of a 2 second
          // state at speed 2 becomes 0.25 seconds. A speed of 0 counts as 1 to avoid dividing by
          // zero.
          seconds = req.duration * LengthOf(*src) / (speed > 0 ? speed : 1.0);
        }
        double offset = req.normalizedTime;
        if (req.fixed) {
          // A fixed-time cross-fade gives its offset in seconds of the destination.
          const AnimatorState* dst = StateData(li, req.state);
          // An offset of 0.5 seconds in a destination of 2 seconds becomes 0.25.
          if (dst) offset /= LengthOf(*dst);
        }
        if (!StartTransition(li, req.state, offset, seconds, false, l)) return;
      } else if (!(req.state == run.current.state && std::isnan(req.normalizedTime))) {
        // Play switches at once, so the exit comes before the enter, the other way round from a
        // transition. Playing the current state without a time does not get here and causes no
        // callbacks; with a time given, it is left and entered again.
        AnimatorStateInfo leaving = InfoOf(li, run.current);
        bool had = StateData(li, run.current.state) != nullptr;
        run.current = Playing{req.state, std::isnan(req.normalizedTime) ? 0.0 : req.normalizedTime, true};
        if (l) {
          if (had) {
            l->OnStateExit(li, leaving);
            if (!Alive(gen)) return;
          }
          l->OnStateEnter(li, InfoOf(li, layers_[li].current));
          if (!Alive(gen)) return;
        }
      }
    }
    Layer& run = layers_[li];
    // Taken after the request was carried out, so that after a Play the exit times are measured
    // from the new start time.
    const double prev = run.current.time;
    const bool wasInTransition = run.inTransition;
    if (!Advance(li, layers_[li].current, dt, l)) return;
    if (layers_[li].inTransition) {
      if (!Advance(li, layers_[li].next, dt, l)) return;
      // Transition time grows with the size of the step, so playing backwards also completes it.
      // State speeds have no part in it.
      layers_[li].transitionElapsed += std::fabs(dt);
      if (layers_[li].transitionElapsed >= layers_[li].transitionDuration) {
        if (!Finish(li, l)) return;
      }
    }
    // A layer that was in transition during this step takes no graph transition, even if it has
    // just finished; the new state is examined from the next step on.
    if (wasInTransition || layers_[li].inTransition) continue;
    const AnimatorStateTransition* t = PickTransition(li, prev, layers_[li].current.time);
    if (!t) continue;
    // Triggers are consumed by the transition that used them.
    for (const auto& c : t->conditions) {
      if (const Value* v = FindAny(c.parameter); v && v->type == AnimatorControllerParameterType::Trigger) {
        // Layers are stepped in order and share the parameters, so a trigger used by layer 0 is
        // already unset when layer 1 is checked in the same step. A trigger that no transition
        // uses stays set.
        ResetTrigger(c.parameter);
      }
    }
    const AnimatorState* src = StateData(li, layers_[li].current.state);
    // An exit goes to the layer's default state, and any destination name on the transition is
    // ignored.
    int dest = t->isExit ? data->DefaultStateIndex() : data->FindState(t->destinationState);
    double seconds = t->duration;
    if (!t->hasFixedDuration && src) {
      double speed = std::fabs(SpeedOf(*src));
      seconds = t->duration * LengthOf(*src) / (speed > 0 ? speed : 1.0);
    }
    // The new transition has elapsed time 0 here; its destination first advances in the next step.
    if (!StartTransition(li, dest, t->offset, seconds, t->isExit, l)) return;
  }
}

}  // namespace engine
