/*
 * Stores keys sorted by time, evaluates the cubic curve through them and converts curves to and
 * from JSON. The editing methods and SetKeys keep the sort order, which the binary searches in
 * AddKey, MoveKey and EvaluateInside depend on. Evaluate deals with special cases and wrap modes,
 * then hands a time to EvaluateInside, which picks the segment and blends its two keys. Reading
 * builds a separate curve and assigns it at the end, so a malformed key list leaves the target as
 * it was.
 */
#include "engine/Animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflect/EnumNames.h"

namespace engine {

BOLTMERE_REGISTER_ENUM(WrapMode, {{"Default", WrapMode::Default},
                                  {"Once", WrapMode::Once},
                                  {"Clamp", WrapMode::Clamp},
                                  {"Loop", WrapMode::Loop},
                                  {"PingPong", WrapMode::PingPong},
                                  {"ClampForever", WrapMode::ClampForever}})

namespace {
// Accepts an array of 2 or 4 numbers or an object with named members; an array of 3 is refused
// because a lone tangent is ambiguous in this format. On failure an error has been reported and
// `out` may be partly filled, so the caller must drop it.
bool ReadKey(JsonIn k, FieldContext& ctx, Keyframe& out) {
  auto num = [&](JsonIn n, float& dst) {
    if (!n.IsNumber()) return false;
    dst = static_cast<float>(n.AsDouble());
    return true;
  };
  if (k.IsArray() && (k.Size() == 2 || k.Size() == 4)) {
    bool ok = num(k.At(0), out.time) && num(k.At(1), out.value);
    if (k.Size() == 4) ok = ok && num(k.At(2), out.inTangent) && num(k.At(3), out.outTangent);
    if (ok) return true;
  } else if (k.IsObject()) {
    bool ok =
        k.Has("time") && k.Has("value") && num(k.Get("time"), out.time) && num(k.Get("value"), out.value);
    if (ok && k.Has("inTangent")) ok = num(k.Get("inTangent"), out.inTangent);
    if (ok && k.Has("outTangent")) ok = num(k.Get("outTangent"), out.outTangent);
    // Unknown members are refused rather than skipped, so a misspelt tangent name is reported
    // instead of silently leaving that tangent at 0.
    for (const auto& name : k.Keys()) {
      if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent") {
        ctx.Error("unknown member \"" + name + "\" in a curve key");
        return false;
      }
    }
    if (ok) return true;
  }
  ctx.Error("expected a curve key [time, value(, inTangent, outTangent)], got " + k.Dump());
  return false;
}
}  // namespace

void FieldTraits<AnimationCurve>::Read(AnimationCurve& v, JsonIn in, FieldContext& ctx) {
  // In the short form the value itself is the key list; the object form replaces this with its
  // "keys" member.
  JsonIn keys = in;
  AnimationCurve result(std::vector<Keyframe>{});
  if (in.IsObject()) {
    for (const auto& name : in.Keys()) {
      if (name != "keys" && name != "preWrapMode" && name != "postWrapMode") {
        ctx.Error("unknown member \"" + name + "\" in an animation curve");
        return;
      }
    }
    keys = in.Get("keys");
    for (const char* side : {"preWrapMode", "postWrapMode"}) {
      JsonIn m = in.Get(side);
      // An absent wrap mode leaves the curve's default, Clamp, which is why Write can omit that
      // value.
      if (!m.Valid()) continue;
      FieldScope scope(ctx, side);
      WrapMode mode = WrapMode::Clamp;
      FieldTraits<WrapMode>::Read(mode, m, ctx);
      (std::string(side) == "preWrapMode" ? result.preWrapMode : result.postWrapMode) = mode;
    }
    if (!keys.Valid()) {
      ctx.Error("an animation curve needs \"keys\"");
      return;
    }
  }
  if (!keys.IsArray()) {
    ctx.Error("expected an animation curve (a list of keys), got " + in.Dump());
    return;
  }
  std::vector<Keyframe> list;
  for (std::size_t i = 0; i < keys.Size(); ++i) {
    Keyframe k;
    if (!ReadKey(keys.At(i), ctx, k)) return;
    list.push_back(k);
  }
  result.SetKeys(std::move(list));
  v = std::move(result);
}

// Writes the object form with four numbers per key, whichever form was read.
void FieldTraits<AnimationCurve>::Write(const AnimationCurve& v, JsonOut out, FieldContext& ctx) {
  out.MakeObject();
  JsonOut keys = out.Member("keys");
  keys.MakeArray();
  for (const auto& k : v.GetKeys()) {
    JsonOut e = keys.Append();
    e.MakeArray();
    e.Append().SetDouble(k.time);
    e.Append().SetDouble(k.value);
    e.Append().SetDouble(k.inTangent);
    e.Append().SetDouble(k.outTangent);
  }
  if (v.preWrapMode != WrapMode::Clamp)
    FieldTraits<WrapMode>::Write(v.preWrapMode, out.Member("preWrapMode"), ctx);
  if (v.postWrapMode != WrapMode::Clamp)
    FieldTraits<WrapMode>::Write(v.postWrapMode, out.Member("postWrapMode"), ctx);
}

namespace {
// Compares times alone, so keys at the same time count as equal and the stable sort leaves them in
// their given order.
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve() : keys_{Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)} {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

// Both facing tangents get the slope of the line, which reduces the cubic to a straight line:
// Linear(0, 0, 2, 4) has slope 2 and gives 2 at time 1. Equal times would divide by zero, so they
// yield one key with v0, and v1 is dropped.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

// Zero slopes at both ends make the value start and stop gently: going from 0 to 1, it has reached
// only about 0.156 after a quarter of the time.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, value)});
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

// lower_bound finds the first key that is not earlier, so a key at the same time, if there is one,
// is the one it points at. Inserting shifts the indices of the keys after it.
int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

// The old key is taken out before the search, so the returned index already allows for its
// removal: with keys at 0, 1 and 2, moving key 0 to time 1.5 returns 1. Unlike AddKey, this
// accepts a time already in use and places the key after those there.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  keys_.erase(keys_.begin() + index);
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key, ByTime);
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_[0].value;
  const float start = keys_.front().time, end = keys_.back().time, span = end - start;
  // NaN fails both end checks in EvaluateInside, and upper_bound would then return the end
  // iterator, which must not be dereferenced.
  if (std::isnan(time)) return keys_.front().value;
  // A span of 0 is left out because fmod by 0 gives NaN. Modes other than Loop and PingPong pass
  // the time on unchanged, and EvaluateInside holds the end value.
  if ((time < start || time > end) && span > 0.0f) {
    WrapMode mode = time < start ? preWrapMode : postWrapMode;
    if (mode == WrapMode::Loop) {
      // Adding span and taking fmod again makes a negative remainder positive: with keys from 1 to
      // 3, time 0.5 gives -0.5, then 1.5, and so samples at 2.5.
      time = start + std::fmod(std::fmod(time - start, span) + span, span);
    } else if (mode == WrapMode::PingPong) {
      // The cycle is two spans long and its second half is mirrored: with keys from 1 to 3, time 4
      // gives t = 3, which folds back to 1 and samples at 2.
      float t = std::fmod(std::fmod(time - start, 2 * span) + 2 * span, 2 * span);
      time = start + (t <= span ? t : 2 * span - t);
    }
  }
  return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than `time`; the end checks above guarantee that it exists and has a
  // key before it. Where keys share a time, the last of them starts the segment, so the value
  // jumps there.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0), ByTime);
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // An infinite tangent on either side makes the segment a step that holds a's value.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  // s runs from 0 to 1 across the segment. Tangents are slopes per second, so they are scaled by
  // dt to match. With flat tangents from (0, 0) to (2, 4), time 0.5 gives s = 0.25 and a value of
  // 0.625.
  const float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
