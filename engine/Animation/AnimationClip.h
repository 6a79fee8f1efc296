#pragma once
// A clip asset: length, frame rate, wrap mode, events and optional curves that drive the
// transform (local position, Euler rotation, scale), the object's active flag and a graphic's
// alpha on the animated object or a child named by a relative path. Loaded from content
// (".clip.json") and shared by every Animation and Animator that plays it; never changed by
// playing it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/AnimationCurve.h"
#include "engine/Animation/AnimationEvent.h"
#include "engine/Animation/WrapMode.h"
#include "engine/Core/Object.h"

namespace engine {

class GameObject;

// The properties a clip curve may drive.
enum class ClipProperty {
  PositionX,
  PositionY,
  PositionZ,
  EulerX,
  EulerY,
  EulerZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  Active,  // object active while the value is above 0.5
  Alpha,   // alpha of the graphic or renderer colour on the object
};

struct ClipCurve {
  std::string path;  // "" is the animated object itself, "Child/Grandchild" a descendant
  ClipProperty property = ClipProperty::PositionX;
  AnimationCurve curve;
};

class AnimationClip : public Object {
 public:
  // Content names of the properties: "localPosition.x", "localEulerAngles.y",
  // "localScale.z", "active", "alpha".
  static std::optional<ClipProperty> ParseProperty(std::string_view name);
  static const char* PropertyName(ClipProperty property);

  float length = 0.0f;      // seconds
  float frameRate = 30.0f;  // frames per second
  WrapMode wrapMode = WrapMode::Default;
  bool legacy = true;

  const std::vector<AnimationEvent>& GetEvents() const { return events_; }
  // Keeps the events ordered by time (equal times in insertion order).
  void AddEvent(const AnimationEvent& e);
  void SetEvents(std::vector<AnimationEvent> events);

  const std::vector<ClipCurve>& GetCurves() const { return curves_; }
  // Replaces the curve of the same path and property, or adds it.
  void SetCurve(const std::string& path, ClipProperty property, const AnimationCurve& curve);
  void ClearCurves() { curves_.clear(); }
  bool empty() const { return curves_.empty(); }

  // Applies every curve at clip time `time` (seconds, already wrapped) to `root` and the
  // descendants the curve paths name. Missing paths are skipped.
  void SampleAnimation(GameObject& root, float time) const;

  // Areas that own something with an alpha (UI graphics, sprite renderers) register how to
  // set it; an alpha curve sets the first handler that accepts the object. Handlers live for
  // the whole run.
  using AlphaHandler = bool (*)(GameObject& target, float alpha);
  static void RegisterAlphaHandler(AlphaHandler handler);
  static void ClearAlphaHandlers();

  // A new clip with the part [startTime, endTime] of this one, shifted to start at 0:
  // curves keep their keys inside and get keys at both ends; events inside are kept.
  std::unique_ptr<AnimationClip> Cut(float startTime, float endTime) const;

  // Clip-local time for an unwrapped playing time `t` (seconds) under `mode`.
  static double WrapTime(double t, WrapMode mode, double length);

  // Events passed when the unwrapped playing time moves from `from` to `to` (seconds; `to`
  // may be below `from` when playing backwards), in the order they are met. Looping and
  // ping-pong modes fire an event once for every pass over it, however far one step jumps;
  // the other modes play a single pass over [0, length]. `includeFrom` also fires events
  // exactly at `from` (the first step after a start).
  static void EventsPassed(const std::vector<AnimationEvent>& events, double length, WrapMode mode,
                           double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out);

 private:
  std::vector<AnimationEvent> events_;
  std::vector<ClipCurve> curves_;
};

}  // namespace engine
