/*
 * Samples keyframed curves onto a hierarchy of objects, converts playing time to clip time and
 * works out which events a time step crosses. WrapTime turns unwrapped playing time into the clip
 * time that SampleAnimation expects, while EventsPassed takes the unwrapped times before and after
 * a step, since wrapped ones would hide how many passes went by. Sampling gathers the values per
 * object, writes transforms and alphas, then switches objects on or off. Events stay sorted by
 * time through AddEvent, SetEvents and Cut, and EventsPassed relies on that order. The alpha
 * handlers are shared by the whole process rather than held by a clip.
 */
#include "engine/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

namespace engine {

namespace {
struct PropertyName {
  const char* name;
  ClipProperty property;
};
// Searched by name in ParseProperty and by value in PropertyName. A new ClipProperty needs a row
// here, or its name will not parse and PropertyName returns an empty string for it.
constexpr PropertyName kProperties[] = {
    {"localPosition.x", ClipProperty::PositionX},
    {"localPosition.y", ClipProperty::PositionY},
    {"localPosition.z", ClipProperty::PositionZ},
    {"localEulerAngles.x", ClipProperty::EulerX},
    {"localEulerAngles.y", ClipProperty::EulerY},
    {"localEulerAngles.z", ClipProperty::EulerZ},
    {"localScale.x", ClipProperty::ScaleX},
    {"localScale.y", ClipProperty::ScaleY},
    {"localScale.z", ClipProperty::ScaleZ},
    {"active", ClipProperty::Active},
    {"alpha", ClipProperty::Alpha},
};

// More passes than this in one step are not played one by one: the step is cut to the last
// passes (a clip of a few frames asked to jump hours ahead would otherwise spin).
constexpr long long kMaxPasses = 1000;
// A function-local static is built on first use, so handlers can be registered during static
// initialisation of other source files, whatever order those run in.
std::vector<AnimationClip::AlphaHandler>& AlphaHandlers() {
  static std::vector<AnimationClip::AlphaHandler> handlers;
  return handlers;
}

// What the curves of one sample set on one object; unset parts keep their current value.
struct Pose {
  std::optional<float> position[3], euler[3], scale[3], active, alpha;
};
}  // namespace

void AnimationClip::ClearAlphaHandlers() { AlphaHandlers().clear(); }

// Handlers are asked in registration order. Null and functions already in the list are ignored, so
// registering twice has no effect.
void AnimationClip::RegisterAlphaHandler(AlphaHandler handler) {
  auto& h = AlphaHandlers();
  if (handler && std::find(h.begin(), h.end(), handler) == h.end()) h.push_back(handler);
}

// Curve paths are resolved before anything is written, so changes made by this sample cannot alter
// which objects its later curves find. A root without a transform still takes the curves whose
// path is empty.
void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  if (curves_.empty()) return;
  // Objects in the order their first curve names them, so results do not depend on
  // addresses; held by handle since activation callbacks may destroy any of them.
  std::vector<std::pair<Ref<GameObject>, Pose>> poses;
  // Finds or adds the pose of an object. The returned reference points into the vector and is good
  // only until the next call, which may grow it.
  auto poseOf = [&](GameObject* g) -> Pose& {
    for (auto& [obj, pose] : poses) {
      if (obj.Get() == g) return pose;
    }
    poses.emplace_back(Ref<GameObject>(g), Pose{});
    return poses.back().second;
  };
  for (const auto& c : curves_) {
    GameObject* target = &root;
    if (!c.path.empty()) {
      Transform* t = root.GetTransform() ? root.GetTransform()->Find(c.path) : nullptr;
      if (!t) continue;
      target = t->GetGameObject();
    }
    if (!target || target->IsDestroyed()) continue;
    const float v = c.curve.Evaluate(time);
    Pose& p = poseOf(target);
    switch (c.property) {
      case ClipProperty::PositionX:
        p.position[0] = v;
        break;
      case ClipProperty::PositionY:
        p.position[1] = v;
        break;
      case ClipProperty::PositionZ:
        p.position[2] = v;
        break;
      case ClipProperty::EulerX:
        p.euler[0] = v;
        break;
      case ClipProperty::EulerY:
        p.euler[1] = v;
        break;
      case ClipProperty::EulerZ:
        p.euler[2] = v;
        break;
      case ClipProperty::ScaleX:
        p.scale[0] = v;
        break;
      case ClipProperty::ScaleY:
        p.scale[1] = v;
        break;
      case ClipProperty::ScaleZ:
        p.scale[2] = v;
        break;
      case ClipProperty::Active:
        p.active = v;
        break;
      case ClipProperty::Alpha:
        p.alpha = v;
        break;
    }
  }
  // Replaces just the axes that have a curve: a current position of (1, 2, 3) with only y driven
  // to 5 becomes (1, 5, 3).
  auto merge = [](glm::vec3 current, const std::optional<float>(&parts)[3]) {
    for (int i = 0; i < 3; ++i) {
      if (parts[i]) current[i] = *parts[i];
    }
    return current;
  };
  // Poses and alphas first: they run no callbacks.
  for (auto& [ref, p] : poses) {
    GameObject* g = ref.Get();
    if (!g) continue;
    if (Transform* t = g->GetTransform()) {
      // A group with no driven axis is not written back at all, so a clip that only rotates an
      // object leaves its position and scale to other code.
      if (p.position[0] || p.position[1] || p.position[2])
        t->SetLocalPosition(merge(t->GetLocalPosition(), p.position));
      if (p.euler[0] || p.euler[1] || p.euler[2])
        t->SetLocalEulerAngles(merge(t->GetLocalEulerAngles(), p.euler));
      if (p.scale[0] || p.scale[1] || p.scale[2]) t->SetLocalScale(merge(t->GetLocalScale(), p.scale));
    }
    if (p.alpha) {
      for (AlphaHandler h : AlphaHandlers()) {
        if (h(*g, *p.alpha)) break;
      }
    }
  }
  // Activation last: OnEnable/OnDisable run and may destroy objects.
  for (auto& [ref, p] : poses) {
    GameObject* g = ref.Get();
    if (g && p.active) g->SetActive(*p.active > 0.5f);
  }
}

std::optional<ClipProperty> AnimationClip::ParseProperty(std::string_view name) {
  for (const auto& p : kProperties) {
    if (name == p.name) return p.property;
  }
  return std::nullopt;
}

const char* AnimationClip::PropertyName(ClipProperty property) {
  for (const auto& p : kProperties) {
    if (p.property == property) return p.name;
  }
  return "";
}

void AnimationClip::AddEvent(const AnimationEvent& e) {
  // upper_bound gives the place after events of equal time, which keeps them in insertion order;
  // lower_bound would put the newest first.
  auto it =
      std::upper_bound(events_.begin(), events_.end(), e,
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  events_.insert(it, e);
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
  events_ = std::move(events);
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Keeps at most one curve per pair of path and property. A replaced curve stays at its place in
// the list, so the order in which SampleAnimation meets the objects does not change.
void AnimationClip::SetCurve(const std::string& path, ClipProperty property, const AnimationCurve& curve) {
  for (auto& c : curves_) {
    if (c.path == path && c.property == property) {
      c.curve = curve;
      return;
    }
  }
  curves_.push_back(ClipCurve{path, property, curve});
}

// Times given in the wrong order are swapped. For example, Cut(1, 3) yields a clip of length 2 in
// which a key or event at 2.5 moves to 1.5.
std::unique_ptr<AnimationClip> AnimationClip::Cut(float startTime, float endTime) const {
  auto out = std::make_unique<AnimationClip>();
  if (endTime < startTime) std::swap(startTime, endTime);
  out->length = endTime - startTime;
  out->frameRate = frameRate;
  out->wrapMode = wrapMode;
  out->legacy = legacy;
  // Slope at the cut points, from a small central difference of the source curve.
  const float h = 1e-3f;
  for (const auto& c : curves_) {
    std::vector<Keyframe> keys;
    // Makes a key at source time t holding the value the curve has there. The slope goes into both
    // tangents; for a curve following t squared, at t = 1 it is (1.002001 - 0.998001) / 0.002 = 2.
    auto edge = [&](float t) {
      float slope = (c.curve.Evaluate(t + h) - c.curve.Evaluate(t - h)) / (2 * h);
      return Keyframe(t - startTime, c.curve.Evaluate(t), slope, slope);
    };
    keys.push_back(edge(startTime));
    for (const auto& k : c.curve.GetKeys()) {
      // Both comparisons are strict because the edge keys already stand at the two ends; a source
      // key exactly there would be doubled.
      if (k.time > startTime && k.time < endTime) {
        Keyframe moved = k;
        moved.time -= startTime;
        keys.push_back(moved);
      }
    }
    // An empty range gets a single key, since a second would share its time.
    if (endTime > startTime) keys.push_back(edge(endTime));
    out->curves_.push_back(ClipCurve{c.path, c.property, AnimationCurve(std::move(keys))});
  }
  for (const auto& e : events_) {
    if (e.time >= startTime && e.time <= endTime) {
      AnimationEvent moved = e;
      moved.time -= startTime;
      // Appending directly keeps the list sorted: the source is in time order and the shift is the
      // same for each event.
      out->events_.push_back(moved);
    }
  }
  return out;
}

// A length of zero or less gives 0, which also keeps fmod from dividing by zero and clamp from
// getting an upper bound below its lower one.
double AnimationClip::WrapTime(double t, WrapMode mode, double length) {
  if (length <= 0.0) return 0.0;
  switch (mode) {
    case WrapMode::Loop: {
      double w = std::fmod(t, length);
      // fmod keeps the sign of t, so times before 0 need one length added: with length 2, t = -0.5
      // gives 1.5. A t of exactly one length gives 0.
      return w < 0 ? w + length : w;
    }
    case WrapMode::PingPong: {
      double w = std::fmod(t, 2 * length);
      if (w < 0) w += 2 * length;
      // The second half of the double-length cycle runs backwards: with length 2, t = 3.5 maps to
      // 0.5.
      return w <= length ? w : 2 * length - w;
    }
    default:
      return std::clamp(t, 0.0, length);
  }
}

// Appends to `out` without clearing it. The pointers refer to elements of `events`, so that vector
// must stay alive and unchanged while they are used.
void AnimationClip::EventsPassed(const std::vector<AnimationEvent>& events, double length, WrapMode mode,
                                 double from, double to, bool includeFrom,
                                 std::vector<const AnimationEvent*>& out) {
  if (events.empty()) return;
  if (from == to && !includeFrom) return;
  const bool forward = to >= from;
  // The step excludes `from` and includes `to`, so adjoining steps do not fire an event twice: one
  // at 1.5 fires in the step from 1 to 1.5 and not in the step from 1.5 to 2.
  auto inside = [&](double u) {
    if (forward) return (u > from || (includeFrom && u == from)) && u <= to;
    return (u < from || (includeFrom && u == from)) && u >= to;
  };
  const bool cyclic = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0.0;
  if (!cyclic) {
    // One pass over [0, length]; events outside the clip never fire.
    auto take = [&](const AnimationEvent& e) {
      // With a length of zero or less, only events at time 0 qualify.
      if (e.time >= 0 && (length <= 0.0 ? e.time <= 0 : e.time <= length) && inside(e.time)) {
        out.push_back(&e);
      }
    };
    if (forward) {
      for (const auto& e : events) take(e);
    } else {
      for (auto it = events.rbegin(); it != events.rend(); ++it) take(*it);
    }
    return;
  }
  // Pass k covers k * length to (k + 1) * length. floor, unlike a plain cast, rounds negative
  // times down, so with length 2 the time -0.5 belongs to pass -1.
  long long first = static_cast<long long>(std::floor(std::min(from, to) / length));
  long long last = static_cast<long long>(std::floor(std::max(from, to) / length));
  if (last - first > kMaxPasses) {
    // Keeps the passes nearest `to`, which are the highest ones going forward and the lowest ones
    // going backwards.
    if (forward)
      first = last - kMaxPasses;
    else
      last = first + kMaxPasses;
  }
  // Position of event e within pass k in unwrapped time.
  auto at = [&](long long k, const AnimationEvent& e) {
    // Compared with 0 rather than 1 because k % 2 is -1 for negative odd passes.
    bool backPass = mode == WrapMode::PingPong && (k % 2 != 0);
    return static_cast<double>(k) * length + (backPass ? length - e.time : e.time);
  };
  auto visitPass = [&](long long k) {
    bool backPass = mode == WrapMode::PingPong && (k % 2 != 0);
    // Within a pass the events are met in time order when the pass and the step agree in
    // direction, in reverse order otherwise.
    bool ascending = forward != backPass;
    auto take = [&](const AnimationEvent& e) {
      if (e.time < 0 || e.time > length) return;
      // In Loop mode with length 2, a step from 1.5 to 4.6 visits passes 0 to 2; an event at 0.5
      // lands on 0.5, 2.5 and 4.5, and the last two fire. In PingPong mode pass 1 would place it
      // at 3.5.
      double u = at(k, e);
      // At a ping-pong turn the same event ends one pass and starts the next: it fires once,
      // with the earlier pass.
      if (mode == WrapMode::PingPong && k > 0 && u == static_cast<double>(k) * length) return;
      if (inside(u)) out.push_back(&e);
    };
    if (ascending) {
      for (const auto& e : events) take(e);
    } else {
      for (auto it = events.rbegin(); it != events.rend(); ++it) take(*it);
    }
  };
  // Passes are walked in the direction of the step, so together with the order inside a pass the
  // events come out as they are met.
  if (forward) {
    for (long long k = first; k <= last; ++k) visitPass(k);
  } else {
    for (long long k = last; k >= first; --k) visitPass(k);
  }
}

}  // namespace engine
