/*
 * Converts field values between JSON and C++ for the primitive kinds, and holds the non-template
 * part of the integer, enum, reference and record kinds. The readers of plain values check the
 * JSON first and store into the field only once the whole value is good; otherwise they record an
 * error in the context and the field keeps its value. Vectors, quaternions, colours and rects
 * share ReadFloats and WriteFloats, which leave range checks to ToFloat and non-finite values to
 * Finite. Records go back through the field walks of FieldJson, so nested records recurse.
 */
#include "engine/Reflect/FieldKinds.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "engine/Reflect/FieldJson.h"

namespace engine {
namespace {

// A JSON number as a float; false (with an error) when it does not fit. The limit is halfway
// between the largest float and 2^128: every double below it rounds to a finite float, so the
// largest float written in its shortest form (3.4028235e+38, a little above it) reads back.
bool ToFloat(JsonIn e, FieldContext& ctx, float& out) {
  const double d = e.AsDouble();
  // The test is a negated less-than so that NaN, for which the comparison is false, is refused
  // along with numbers that are too large.
  if (!(std::fabs(d) < 0x1.ffffffp+127)) {
    ctx.Error("number " + e.Dump() + " is out of range for a float");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Reads `count` floats from an array of exactly that length or from an object keyed by the first
// `count` entries of `names`. Callers fill `out` with the current value beforehand, so {"y": 5}
// read over the vector (1, 2) gives (1, 5). A failure can leave `out` partly overwritten, so
// callers pass a local array and use it only when this returns true.
bool ReadFloats(JsonIn in, FieldContext& ctx, float* out, int count, const char* const* names,
                const char* what) {
  if (in.IsArray()) {
    if (in.Size() != static_cast<std::size_t>(count)) {
      ctx.Error(std::string("expected ") + what + " of " + std::to_string(count) + " numbers, got " +
                in.Dump());
      return false;
    }
    for (int i = 0; i < count; ++i) {
      JsonIn e = in.At(static_cast<std::size_t>(i));
      if (!e.IsNumber()) {
        ctx.Error(std::string("expected ") + what + " of numbers, got " + in.Dump());
        return false;
      }
      if (!ToFloat(e, ctx, out[i])) return false;
    }
    return true;
  }
  if (in.IsObject()) {
    // Only the first `count` names are accepted, which makes "z" an error for a vector2 although
    // kXyzw contains it.
    for (const auto& k : in.Keys()) {
      bool known = false;
      for (int i = 0; i < count; ++i) known = known || k == names[i];
      if (!known) {
        ctx.Error(std::string("unknown member \"") + k + "\" in " + what);
        return false;
      }
    }
    for (int i = 0; i < count; ++i) {
      JsonIn e = in.Get(names[i]);
      if (!e.Valid()) continue;  // missing members keep their value
      if (!e.IsNumber()) {
        ctx.Error(std::string("expected a number for \"") + names[i] + "\", got " + e.Dump());
        return false;
      }
      if (!ToFloat(e, ctx, out[i])) return false;
    }
    return true;
  }
  ctx.Error(std::string("expected ") + what + ", got " + in.Dump());
  return false;
}

// JSON has no infinities or NaN, and a null in their place would not read back: a non-finite
// value is written as the nearest finite one (NaN as 0) and reported to the writer.
template <class F>
F Finite(F v, FieldContext& ctx) {
  if (std::isfinite(v)) return v;
  // The sign survives: a float of -infinity becomes about -3.4028235e+38.
  const F stored = std::isnan(v) ? F(0) : std::copysign(std::numeric_limits<F>::max(), v);
  std::string text = std::isnan(v) ? "NaN" : v > 0 ? "+infinity" : "-infinity";
  text += " is stored as ";
  text += std::isnan(v) ? std::string("0") : std::to_string(static_cast<double>(stored));
  ctx.Warning(text);
  return stored;
}

// Writes the double nearest to the float's shortest decimal form, so that 0.1f is written as
// 0.1 (not 0.10000000149011612) and still reads back as exactly the same float.
void WriteFloat(JsonOut out, float v, FieldContext& ctx) {
  // This has to come before the conversion to text, which would otherwise produce "inf" or "nan"
  // instead of digits.
  v = Finite(v, ctx);
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  double d = v;
  std::from_chars(buf, res.ptr, d);
  out.SetDouble(d);
}

// The output is an array in the order of `v`, without names, so each Write must list its
// components in the same order as the matching Read.
void WriteFloats(JsonOut out, const float* v, int count, FieldContext& ctx) {
  out.MakeArray();
  for (int i = 0; i < count; ++i) WriteFloat(out.Append(), v[i], ctx);
}

// Shared by the vectors and the quaternion; the count passed to ReadFloats decides how many of the
// names apply.
const char* const kXyzw[] = {"x", "y", "z", "w"};

const char* const kRgba[] = {"r", "g", "b", "a"};
const char* const kRect[] = {"x", "y", "width", "height"};

// Returns 0 to 15, or -1 for a character that is not a hex digit, which the colour reader uses to
// reject the string.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Only a JSON boolean is accepted; 0 and 1 are errors, not false and true.
void FieldTraits<bool>::Read(bool& v, JsonIn in, FieldContext& ctx) {
  if (!in.IsBool()) {
    ctx.Error("expected true or false, got " + in.Dump());
    return;
  }
  v = in.AsBool();
}
void FieldTraits<bool>::Write(const bool& v, JsonOut out, FieldContext&) { out.SetBool(v); }

void FieldTraits<float>::Read(float& v, JsonIn in, FieldContext& ctx) {
  if (!in.IsNumber()) {
    ctx.Error("expected a number, got " + in.Dump());
    return;
  }
  float f = 0;
  if (ToFloat(in, ctx, f)) v = f;
}
void FieldTraits<float>::Write(const float& v, JsonOut out, FieldContext& ctx) { WriteFloat(out, v, ctx); }

void FieldTraits<double>::Read(double& v, JsonIn in, FieldContext& ctx) {
  if (!in.IsNumber()) {
    ctx.Error("expected a number, got " + in.Dump());
    return;
  }
  v = in.AsDouble();
}
// Doubles are written directly, without the shortest-form step that floats need, because the JSON
// number is itself set from a double.
void FieldTraits<double>::Write(const double& v, JsonOut out, FieldContext& ctx) { out.SetDouble(Finite(v, ctx)); }

void FieldTraits<std::string>::Read(std::string& v, JsonIn in, FieldContext& ctx) {
  if (!in.IsString()) {
    ctx.Error("expected a string, got " + in.Dump());
    return;
  }
  v = in.AsString();
}
void FieldTraits<std::string>::Write(const std::string& v, JsonOut out, FieldContext&) { out.SetString(v); }

void FieldTraits<glm::vec2>::Read(glm::vec2& v, JsonIn in, FieldContext& ctx) {
  float f[2] = {v.x, v.y};
  if (ReadFloats(in, ctx, f, 2, kXyzw, "a vector2")) v = {f[0], f[1]};
}
void FieldTraits<glm::vec2>::Write(const glm::vec2& v, JsonOut out, FieldContext& ctx) {
  const float f[2] = {v.x, v.y};
  WriteFloats(out, f, 2, ctx);
}
void FieldTraits<glm::vec3>::Read(glm::vec3& v, JsonIn in, FieldContext& ctx) {
  float f[3] = {v.x, v.y, v.z};
  if (ReadFloats(in, ctx, f, 3, kXyzw, "a vector3")) v = {f[0], f[1], f[2]};
}
void FieldTraits<glm::vec3>::Write(const glm::vec3& v, JsonOut out, FieldContext& ctx) {
  const float f[3] = {v.x, v.y, v.z};
  WriteFloats(out, f, 3, ctx);
}
void FieldTraits<glm::vec4>::Read(glm::vec4& v, JsonIn in, FieldContext& ctx) {
  float f[4] = {v.x, v.y, v.z, v.w};
  if (ReadFloats(in, ctx, f, 4, kXyzw, "a vector4")) v = {f[0], f[1], f[2], f[3]};
}
void FieldTraits<glm::vec4>::Write(const glm::vec4& v, JsonOut out, FieldContext& ctx) {
  const float f[4] = {v.x, v.y, v.z, v.w};
  WriteFloats(out, f, 4, ctx);
}

// Quaternions are written as [x, y, z, w]; three numbers read as Euler degrees, applied z,
// then x, then y.
void FieldTraits<glm::quat>::Read(glm::quat& v, JsonIn in, FieldContext& ctx) {
  // Three numbers must be caught here, since the four-number read below would refuse an array of
  // that length. An object with three members is still read as a quaternion, with the missing one
  // kept from the current value.
  if (in.IsArray() && in.Size() == 3) {
    float e[3] = {0, 0, 0};
    if (!ReadFloats(in, ctx, e, 3, kXyzw, "Euler angles")) return;
    v = math::Euler(glm::vec3(e[0], e[1], e[2]));
    return;
  }
  float f[4] = {v.x, v.y, v.z, v.w};
  if (!ReadFloats(in, ctx, f, 4, kXyzw, "a quaternion")) return;
  // The glm constructor takes w first, whereas the JSON order and `f` have it last.
  glm::quat q(f[3], f[0], f[1], f[2]);
  float len = glm::length(q);
  // The stored rotation has unit length: [0, 0, 0, 2] has length 2 and is stored with w = 1. All
  // zeros cannot be scaled that way and are refused, as is a length that overflows; the negated
  // test also catches NaN.
  if (!(len > 1e-6f) || !std::isfinite(len)) {
    ctx.Error("quaternion " + in.Dump() + " has no direction");
    return;
  }
  v = q / len;
}
void FieldTraits<glm::quat>::Write(const glm::quat& v, JsonOut out, FieldContext& ctx) {
  const float f[4] = {v.x, v.y, v.z, v.w};
  WriteFloats(out, f, 4, ctx);
}

// Colours: [r, g, b], [r, g, b, a], {"r", "g", "b", "a"} or "#RRGGBB" / "#RRGGBBAA".
void FieldTraits<Color>::Read(Color& v, JsonIn in, FieldContext& ctx) {
  if (in.IsString()) {
    const std::string s = in.AsString();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {0, 0, 0, 1};
      bool ok = true;
      // Each pass turns two digits into one channel, with `i` stepping over pairs after the '#'.
      // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, and alpha keeps its initial 1
      // because there is no fourth pair.
      for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(i + 2 < s.size() ? s[i + 2] : 'x');
        if (hi < 0 || lo < 0)
          ok = false;
        else
          c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        v = Color(c[0], c[1], c[2], c[3]);
        return;
      }
    }
    ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + in.Dump());
    return;
  }
  float c[4] = {v.r, v.g, v.b, v.a};
  // An array of three resets alpha to 1, unlike an object without "a", which keeps the alpha the
  // field had.
  if (in.IsArray() && in.Size() == 3) {
    c[3] = 1;
    if (ReadFloats(in, ctx, c, 3, kRgba, "a colour")) v = Color(c[0], c[1], c[2], 1);
    return;
  }
  if (ReadFloats(in, ctx, c, 4, kRgba, "a colour")) v = Color(c[0], c[1], c[2], c[3]);
}
void FieldTraits<Color>::Write(const Color& v, JsonOut out, FieldContext& ctx) {
  const float f[4] = {v.r, v.g, v.b, v.a};
  WriteFloats(out, f, 4, ctx);
}

void FieldTraits<Rect>::Read(Rect& v, JsonIn in, FieldContext& ctx) {
  float f[4] = {v.x, v.y, v.width, v.height};
  if (ReadFloats(in, ctx, f, 4, kRect, "a rect")) v = Rect(f[0], f[1], f[2], f[3]);
}
void FieldTraits<Rect>::Write(const Rect& v, JsonOut out, FieldContext& ctx) {
  const float f[4] = {v.x, v.y, v.width, v.height};
  WriteFloats(out, f, 4, ctx);
}

namespace detail {

std::string IndexLabel(std::size_t index) {
  std::string label(1, '[');
  label += std::to_string(index);
  label += ']';
  return label;
}

// Puts the result in `uout` when `isUnsigned` is set and in `out` otherwise; the other one is left
// alone. The bounds come from the field's type, so 200 is refused for a signed 8-bit field. 3.0 is
// accepted and 3.5 is not.
bool ReadInteger(JsonIn in, FieldContext& ctx, long double lo, long double hi, std::int64_t& out,
                 std::uint64_t& uout, bool isUnsigned) {
  if (!in.IsNumber()) {
    ctx.Error("expected a whole number, got " + in.Dump());
    return false;
  }
  long double value;
  if (in.IsInteger()) {
    // Unsigned JSON integers above int64 range come back exactly through AsUInt.
    value = in.AsInt() < 0 ? static_cast<long double>(in.AsInt()) : static_cast<long double>(in.AsUInt());
  } else {
    const double d = in.AsDouble();
    // NaN is refused here too, as it never equals itself; an infinity would pass and be stopped by
    // the range check.
    if (std::floor(d) != d) {
      ctx.Error("expected a whole number, got " + in.Dump());
      return false;
    }
    value = d;
  }
  // Must precede the conversions below: -1 for an unsigned field fails against a lower bound of 0
  // and so never reaches AsUInt.
  if (value < lo || value > hi) {
    ctx.Error("number " + in.Dump() + " is out of range");
    return false;
  }
  // JSON integers are fetched again as integers instead of being converted from `value`, so large
  // ones do not depend on the precision of long double.
  if (isUnsigned)
    uout = in.IsInteger() ? in.AsUInt() : static_cast<std::uint64_t>(value);
  else
    out = in.IsInteger() ? in.AsInt() : static_cast<std::int64_t>(value);
  return true;
}

// Turns a name or an integer into the enum's number. The caller still checks it against the enum's
// underlying type. Unlike ReadInteger, a number that is not a JSON integer is an error even when
// its value is whole. An enum without registered names lets any integer through to the caller.
bool ReadEnumValue(JsonIn in, FieldContext& ctx, std::type_index type, std::int64_t& out) {
  if (in.IsString()) {
    if (auto v = EnumNames::ValueOf(type, in.AsString())) {
      out = *v;
      return true;
    }
    ctx.Error("unknown value " + in.Dump());
    return false;
  }
  if (in.IsInteger()) {
    // With names registered, a number must be one of their values: any other would be a
    // value the enum cannot hold.
    if (const EnumNames::Table* names = EnumNames::Find(type)) {
      bool known = false;
      for (const auto& [n, v] : *names) known = known || v == in.AsInt();
      if (!known) {
        ctx.Error("unknown value " + in.Dump());
        return false;
      }
    }
    out = in.AsInt();
    return true;
  }
  ctx.Error("expected an enum name or number, got " + in.Dump());
  return false;
}

void WriteEnumValue(JsonOut out, std::type_index type, std::int64_t value) {
  std::string name = EnumNames::NameOf(type, value);
  if (name.empty())
    out.SetInt(value);
  else
    out.SetString(name);
}

// Null clears the field at once and an asset is loaded at once, but a "ref" is only handed to the
// context together with `assign`. The Ref kind's `assign` holds the address of its field, so that
// field must not move or be destroyed before the request is resolved.
void ReadRef(JsonIn in, FieldContext& ctx, std::type_index type, bool (*accepts)(const Object*),
             std::function<void(Object*)> assign) {
  if (in.IsNull()) {
    assign(nullptr);
    return;
  }
  if (!in.IsObject()) {
    ctx.Error("expected {\"ref\": path}, {\"asset\": path} or null, got " + in.Dump());
    return;
  }
  for (const auto& k : in.Keys()) {
    if (k != "ref" && k != "asset" && k != "component") {
      ctx.Error("unknown member \"" + k + "\" in a reference");
      return;
    }
  }
  JsonIn ref = in.Get("ref"), asset = in.Get("asset"), component = in.Get("component");
  // Equal validity means that both are present or neither is.
  if (ref.Valid() == asset.Valid()) {
    ctx.Error("a reference needs exactly one of \"ref\" and \"asset\", got " + in.Dump());
    return;
  }
  if (component.Valid() && !component.IsString()) {
    ctx.Error("\"component\" must name a component type, got " + component.Dump());
    return;
  }
  if (ref.Valid()) {
    if (!ref.IsString()) {
      ctx.Error("\"ref\" must be a path, got " + ref.Dump());
      return;
    }
    // The location is saved as text now, because the scopes that make it up will have been popped
    // by the time the request is resolved.
    ctx.RequestRef(RefRequest{ref.AsString(), component.AsString(), accepts, std::move(assign), ctx.Where()});
    return;
  }
  if (!asset.IsString()) {
    ctx.Error("\"asset\" must be a resource path, got " + asset.Dump());
    return;
  }
  if (component.Valid()) {
    ctx.Error("\"component\" is not used with \"asset\" (the field's type picks the component)");
    return;
  }
  // A null result means the context has already recorded the error, so nothing is added here and
  // the field keeps its old reference.
  if (Object* o = ctx.LoadAsset(asset.AsString(), type, accepts)) assign(o);
}

// The visitor collects pointers into `obj`, and ReadFields then stores through them directly. An
// error in one member therefore does not undo the members already read.
void ReadVisited(void* obj, void (*visit)(void*, FieldVisitor&), JsonIn in, FieldContext& ctx) {
  FieldVisitor v;
  visit(obj, v);
  ReadFields(v, in, ctx);
}

void WriteVisited(const void* obj, void (*visit)(void*, FieldVisitor&), JsonOut out, FieldContext& ctx) {
  FieldVisitor v;
  // Visit is called on a mutable object, hence the cast; the write operations take the fields as
  // const.
  visit(const_cast<void*>(obj), v);
  WriteFields(v, out, ctx);
}

// Records have this operation even when they hold no references; RemapFields then skips the kinds
// without one.
void RemapVisited(void* obj, void (*visit)(void*, FieldVisitor&), const ObjectRemap& m) {
  FieldVisitor v;
  visit(obj, v);
  RemapFields(v, m);
}

}  // namespace detail
}  // namespace engine
