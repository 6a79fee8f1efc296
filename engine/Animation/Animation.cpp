/*
 * Plays named clips on a game object through a list of states that is built from the content
 * fields on first use. Each frame AdvanceAll takes a snapshot of the enabled components, Advance
 * picks the playing states of each, and StepState moves one state's time, applies its curves and
 * then sends the events it passed. Event handlers can stop or remove states or destroy the
 * component, so the code after a send checks again before it touches members. States are found by
 * name, and AddState keeps each name unique.
 */
#include "engine/Animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/LiveList.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
using Live = LiveList<Animation>;
}  // namespace

Animation::~Animation() = default;

// The flag is set before the loops because GetState calls back into this method, which would
// otherwise recurse without end. The three sources differ on a name already taken: a clip from
// clips_ and the default clip are skipped, while an entry of namedClips_ replaces the state that
// has its name.
void Animation::BuildStates() {
  if (built_) return;
  built_ = true;
  for (const auto& c : clips_) {
    if (c && !GetState(c->GetName())) AddState(c->GetName(), c.Get());
  }
  for (const auto& e : namedClips_) {
    if (e.clip) AddState(e.name.empty() ? e.clip->GetName() : e.name, e.clip.Get());
  }
  if (clip_ && !GetState(clip_->GetName())) AddState(clip_->GetName(), clip_.Get());
}

// A replaced state keeps its place in the list, but the old object is destroyed, so pointers to it
// from GetState end here. The raw pointer is taken before the move empties the unique_ptr.
AnimationState* Animation::AddState(const std::string& name, AnimationClip* clip) {
  auto state = std::make_unique<AnimationState>(name, clip);
  state->wrapMode = wrapMode;
  AnimationState* raw = state.get();
  for (auto& s : states_) {
    if (s->GetName() == name) {
      s = std::move(state);
      return raw;
    }
  }
  states_.push_back(std::move(state));
  return raw;
}

// Changes only which clip is the default: nothing starts or stops. A state that already has the
// clip's name stays as it is.
void Animation::SetClip(AnimationClip* clip) {
  BuildStates();
  clip_ = clip;
  if (clip && !GetState(clip->GetName())) AddState(clip->GetName(), clip);
}

AnimationState* Animation::GetState(const std::string& name) const {
  // The states are built on demand, so even a const lookup may have to fill the list first.
  const_cast<Animation*>(this)->BuildStates();
  for (const auto& s : states_) {
    if (s->GetName() == name) return s.get();
  }
  return nullptr;
}

void Animation::StartState(AnimationState& s) {
  if (s.enabled) return;
  s.enabled = true;
  // StepState hands this mark to EventsPassed on the first step after a start and then clears it.
  s.fresh = true;
  // Backwards from the start would end at once: a reversed clip starts at its end.
  if (s.speed < 0.0f && s.TimeExact() <= 0.0) s.SetTimeExact(s.GetLength());
}

bool Animation::Play(PlayMode mode) {
  AnimationClip* c = clip_.Get();
  if (!c) {
    Log::Warning("Animation on '" + (GetGameObject() ? GetGameObject()->GetName() : std::string()) +
                 "': no default clip to play");
    return false;
  }
  // The default clip is played through the state with its name, so a state that replaced it under
  // that name is the one that runs.
  return Play(c->GetName(), mode);
}

bool Animation::Play(const std::string& name, PlayMode mode) {
  AnimationState* s = GetState(name);
  if (!s) {
    Log::Warning("The animation state " + name + " could not be played because it couldn't be found");
    return false;
  }
  // Runs before the start and also rewinds matching states that were not playing. With
  // StopSameLayer, states of other layers go on untouched.
  for (auto& other : states_) {
    if (other.get() == s) continue;
    if (mode == PlayMode::StopAll || other->layer == s->layer) {
      other->enabled = false;
      other->SetTime(0.0f);
    }
  }
  StartState(*s);
  return true;
}

bool Animation::CrossFade(const std::string& name, float /*fadeLength*/, PlayMode mode) {
  return Play(name, mode);
}

void Animation::Stop() {
  BuildStates();
  for (auto& s : states_) {
    s->enabled = false;
    s->SetTime(0.0f);
  }
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->SetTime(0.0f);
  }
}

void Animation::Rewind() {
  BuildStates();
  for (auto& s : states_) s->SetTime(0.0f);
}

void Animation::Rewind(const std::string& name) {
  if (AnimationState* s = GetState(name)) s->SetTime(0.0f);
}

// States are applied in list order, whatever their layer. WrapTime only maps the time used for
// sampling; the stored time stays as it was.
void Animation::Sample() {
  BuildStates();
  GameObject* g = GetGameObject();
  if (!g) return;
  for (auto& s : states_) {
    AnimationClip* c = s->GetClip();
    if (!s->enabled || !c) continue;
    c->SampleAnimation(*g, static_cast<float>(AnimationClip::WrapTime(s->TimeExact(),
                                                                      s->GetEffectiveWrapMode(), c->length)));
  }
}

bool Animation::IsPlaying() const {
  const_cast<Animation*>(this)->BuildStates();
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
  AnimationState* s = GetState(name);
  return s && s->enabled;
}

void Animation::AddClip(AnimationClip* clip, const std::string& newName) {
  BuildStates();
  if (!clip) return;
  AddState(newName, clip);
}

// Frames become seconds by the clip's rate: frames 15 to 45 at 30 per second cut 0.5 s to 1.5 s. A
// range given backwards is swapped, and a rate of 0 or less counts as 30.
void Animation::AddClip(AnimationClip* clip, const std::string& newName, int firstFrame, int lastFrame,
                        bool addLoopFrame) {
  BuildStates();
  if (!clip) return;
  const float rate = clip->frameRate > 0.0f ? clip->frameRate : 30.0f;
  if (lastFrame < firstFrame) std::swap(firstFrame, lastFrame);
  std::unique_ptr<AnimationClip> cut =
      clip->Cut(static_cast<float>(firstFrame) / rate, static_cast<float>(lastFrame) / rate);
  cut->SetName(newName);
  if (addLoopFrame) {
    // One more frame that repeats the first, so a loop returns to where it began.
    const float end = cut->length + 1.0f / rate;
    // Iterates over a copy because SetCurve writes to the same clip's curves. With a cut of 1.0 s
    // at 30 frames per second, the added key sits at about 1.033 s, which also becomes the new
    // length.
    for (const auto& c : std::vector<ClipCurve>(cut->GetCurves())) {
      AnimationCurve curve = c.curve;
      curve.AddKey(Keyframe(end, curve.Evaluate(0.0f)));
      cut->SetCurve(c.path, c.property, curve);
    }
    cut->length = end;
  }
  AnimationClip* raw = cut.get();
  // AddState gets only a raw pointer, so the component itself owns the cut. The cut stays in this
  // list even after its state is removed or replaced.
  ownClips_.push_back(std::move(cut));
  AddState(newName, raw);
}

// Leaves clip_ alone, unlike the overload that takes a clip.
void Animation::RemoveClip(const std::string& name) {
  BuildStates();
  std::erase_if(states_, [&](const auto& s) { return s->GetName() == name; });
}

// Removes every state that plays the clip, aliases included, and clears the default if it is this
// clip.
void Animation::RemoveClip(AnimationClip* clip) {
  BuildStates();
  std::erase_if(states_, [&](const auto& s) { return s->GetClip() == clip; });
  if (clip_.Get() == clip) clip_ = nullptr;
}

// One step of one state. The new time is stored and the pose applied before any event is sent, so
// handlers see the object as it is after the step.
void Animation::StepState(AnimationState& s, double dt) {
  AnimationClip* clip = s.GetClip();
  GameObject* g = GetGameObject();
  if (!clip || !g) return;
  const WrapMode mode = s.GetEffectiveWrapMode();
  const double length = clip->length;
  const double prev = s.TimeExact();
  double now = prev + dt * s.speed;
  const bool fresh = s.fresh;
  s.fresh = false;
  std::vector<const AnimationEvent*> passed;
  AnimationClip::EventsPassed(clip->GetEvents(), length, mode, prev, now, fresh, passed);
  // The events and the clip name are copied because a handler may change or drop the clip while
  // the loop still needs them.
  std::vector<AnimationEvent> events;
  for (const AnimationEvent* e : passed) events.push_back(*e);
  const bool once = mode == WrapMode::Once;
  // Only Once ends by itself. With length 2, time 1.95 and a step of 0.1 at speed 1, now is 2.05
  // and is set back to 2; at negative speed the end is 0. Other modes store the time unwrapped.
  const bool ended = once && (s.speed >= 0.0f ? now >= length : now <= 0.0);
  if (ended) now = s.speed >= 0.0f ? length : 0.0;
  s.SetTimeExact(now);
  const std::string clipName = clip->GetName();
  Ref<Animation> self(this);
  const std::shared_ptr<detail::ObjectControl> owner = Control();
  Ref<GameObject> target(g);
  clip->SampleAnimation(*g, static_cast<float>(AnimationClip::WrapTime(now, mode, length)));
  for (const auto& e : events) {
    if (!self || !target) return;
    AnimationEventSender::Send(*g, e, "Animation", clipName, events_, owner);
  }
  // The loop checks before each send, so this covers a component destroyed by the last event.
  if (!self) return;
  if (ended) {
    // Once: the state stops and rewinds, as if it had never played.
    auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& p) { return p.get() == &s; });
    // The search compares addresses only, so s is read only if it is still in the list. A
    // different time means a handler moved or restarted the state, and it is then left to play on.
    if (it != states_.end() && s.TimeExact() == now) {
      s.enabled = false;
      s.SetTime(0.0f);
    }
  }
}

void Animation::Advance(float dt) {
  BuildStates();
  // The list is fixed before the first step, so a state started by an event during this pass waits
  // for the next Advance.
  std::vector<AnimationState*> playing;
  for (auto& s : states_) {
    if (s->enabled) playing.push_back(s.get());
  }
  Ref<Animation> self(this);
  for (AnimationState* s : playing) {
    // An event may have removed or stopped a later state.
    auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& p) { return p.get() == s; });
    if (it == states_.end() || !s->enabled) continue;
    StepState(*s, dt);
    if (!self) return;
  }
}

void Animation::Awake() { BuildStates(); }

void Animation::OnEnable() {
  Live::Add(this);
  // Runs on each enable. Disabling does not stop the states, so one that was still playing goes on
  // from its time.
  if (playAutomatically && clip_) Play();
}

void Animation::OnDisable() { Live::Remove(this); }

void Animation::AdvanceAll(float dt) {
  // Events can destroy, disable or add components during the walk, so it goes over a copy of
  // references and checks each one just before its turn.
  const std::vector<Ref<Animation>> snapshot = Live::Snapshot();
  for (const auto& r : snapshot) {
    Animation* a = r.Get();
    if (!a || !a->IsActiveAndEnabled()) continue;
    a->Advance(dt);
  }
}

void areas::AnimationsFrame() { Animation::AdvanceAll(Time::GetDeltaTime()); }
void areas::AnimationsStop() { Live::Clear(); }

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT(engine::Animation, "Animation")
BOLTMERE_REGISTER_ENUM(engine::PlayMode, {{"StopSameLayer", engine::PlayMode::StopSameLayer},
                                          {"StopAll", engine::PlayMode::StopAll}})
