#pragma once
// A curve of Hermite keyframes: between two keys the value follows the cubic through both
// values with the left key's out-tangent and the right key's in-tangent. Outside the keys the
// pre/post wrap modes apply (Clamp holds the end value). A default curve is the identity on
// [0, 1]; a curve without keys evaluates to 0. Plain value type, copyable.
#include <vector>

#include "engine/Animation/WrapMode.h"
#include "engine/Reflect/FieldKinds.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key (value per second)
  float outTangent = 0.0f;  // slope leaving the key; infinite means hold until the next key

  Keyframe() = default;
  Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
      : time(t), value(v), inTangent(in), outTangent(out) {}
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  // The identity on [0, 1]: keys (0, 0) and (1, 1) with slope 1.
  AnimationCurve();
  // Keys are sorted by time; equal times keep their order.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  float Evaluate(float time) const;

  // Inserts a key in time order; returns its index, or -1 when a key at that time exists.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces key `index` (re-sorted); returns its new index, or -1 for a bad index.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);

  const std::vector<Keyframe>& GetKeys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  bool operator==(const AnimationCurve& o) const {
    return keys_ == o.keys_ && preWrapMode == o.preWrapMode && postWrapMode == o.postWrapMode;
  }

 private:
  float EvaluateInside(float time) const;
  std::vector<Keyframe> keys_;
};

// Curves are a field kind: {"keys": [[time, value, inTangent, outTangent], ...],
// "preWrapMode": "Clamp", "postWrapMode": "Loop"}, or just the list of keys; a key may also be
// [time, value] (flat tangents) or {"time", "value", "inTangent", "outTangent"}.
template <>
struct FieldTraits<AnimationCurve> {
  static constexpr const char* kName = "animation curve";
  static void Read(AnimationCurve& v, JsonIn in, FieldContext& ctx);
  static void Write(const AnimationCurve& v, JsonOut out, FieldContext& ctx);
};

}  // namespace engine
