#pragma once
// Field kinds: how a field of a given C++ type reads from and writes to JSON, copies, and
// re-maps the object references it holds when a tree is cloned. FieldTraits<T> is the
// extension point: an area that adds a kind (an animation curve, say) specialises it in its
// own header with kName, Read, Write and, when the kind holds references, Remap.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Reflect/FieldContext.h"
#include "engine/Reflect/JsonDocument.h"

namespace engine {

class FieldVisitor;

// Source object -> its copy, for every object and component of a cloned tree.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

// Type-erased operations on one field; one static instance per C++ type.
struct FieldOps {
  const char* kind;
  void (*read)(void* field, JsonIn in, FieldContext& ctx);
  void (*write)(const void* field, JsonOut out, FieldContext& ctx);
  void (*copy)(void* dst, const void* src);
  void (*remap)(void* field, const ObjectRemap& map);  // null when the kind holds no references
};

template <class T>
struct FieldTraits;

template <class T>
concept FieldKind = requires {
  FieldTraits<T>::kName;
};

template <class T>
concept RemappableKind = requires(T& v, const ObjectRemap& m) {
  FieldTraits<T>::Remap(v, m);
};

template <class T>
const FieldOps& FieldOpsFor() {
  static_assert(FieldKind<T>, "this type is not a field kind: specialise engine::FieldTraits for it");
  static const FieldOps ops{
      FieldTraits<T>::kName,
      [](void* f, JsonIn in, FieldContext& ctx) { FieldTraits<T>::Read(*static_cast<T*>(f), in, ctx); },
      [](const void* f, JsonOut out, FieldContext& ctx) {
        FieldTraits<T>::Write(*static_cast<const T*>(f), out, ctx);
      },
      [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); },
      RemappableKind<T> ? +[](void* f, const ObjectRemap& m) {
        if constexpr (RemappableKind<T>) FieldTraits<T>::Remap(*static_cast<T*>(f), m);
      } : nullptr};
  return ops;
}

// ---- primitive kinds (defined in FieldKinds.cpp) ----
#define BOLTMERE_FIELD_KIND_DECL(T, NAME)                          \
  template <>                                                      \
  struct FieldTraits<T> {                                          \
    static constexpr const char* kName = NAME;                     \
    static void Read(T& v, JsonIn in, FieldContext& ctx);          \
    static void Write(const T& v, JsonOut out, FieldContext& ctx); \
  };
BOLTMERE_FIELD_KIND_DECL(bool, "bool")
BOLTMERE_FIELD_KIND_DECL(float, "float")
BOLTMERE_FIELD_KIND_DECL(double, "double")
BOLTMERE_FIELD_KIND_DECL(std::string, "string")
BOLTMERE_FIELD_KIND_DECL(glm::vec2, "vector2")
BOLTMERE_FIELD_KIND_DECL(glm::vec3, "vector3")
BOLTMERE_FIELD_KIND_DECL(glm::vec4, "vector4")
BOLTMERE_FIELD_KIND_DECL(glm::quat, "quaternion")
BOLTMERE_FIELD_KIND_DECL(Color, "colour")
BOLTMERE_FIELD_KIND_DECL(Rect, "rect")
#undef BOLTMERE_FIELD_KIND_DECL

namespace detail {
// "[3]": the location label of a list element.
std::string IndexLabel(std::size_t index);
// Reads a whole number within [lo, hi]; a float with an integral value is accepted.
bool ReadInteger(JsonIn in, FieldContext& ctx, long double lo, long double hi, std::int64_t& out,
                 std::uint64_t& uout, bool isUnsigned);
bool ReadEnumValue(JsonIn in, FieldContext& ctx, std::type_index type, std::int64_t& out);
void WriteEnumValue(JsonOut out, std::type_index type, std::int64_t value);
void ReadRef(JsonIn in, FieldContext& ctx, std::type_index type, bool (*accepts)(const Object*),
             std::function<void(Object*)> assign);
}  // namespace detail

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldTraits<T> {
  static constexpr const char* kName = std::is_signed_v<T> ? "integer" : "unsigned integer";
  static void Read(T& v, JsonIn in, FieldContext& ctx) {
    std::int64_t s = 0;
    std::uint64_t u = 0;
    if (detail::ReadInteger(in, ctx, static_cast<long double>(std::numeric_limits<T>::min()),
                            static_cast<long double>(std::numeric_limits<T>::max()), s, u,
                            std::is_unsigned_v<T>)) {
      v = std::is_unsigned_v<T> ? static_cast<T>(u) : static_cast<T>(s);
    }
  }
  static void Write(const T& v, JsonOut out, FieldContext&) {
    if constexpr (std::is_unsigned_v<T>)
      out.SetUInt(v);
    else
      out.SetInt(v);
  }
};

// Enums read by registered name or by number and write by name when they have one.
template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
  static constexpr const char* kName = "enum";
  static void Read(T& v, JsonIn in, FieldContext& ctx) {
    std::int64_t value = 0;
    if (!detail::ReadEnumValue(in, ctx, std::type_index(typeid(T)), value)) return;
    using U = std::underlying_type_t<T>;
    if (static_cast<long double>(value) < static_cast<long double>(std::numeric_limits<U>::min()) ||
        static_cast<long double>(value) > static_cast<long double>(std::numeric_limits<U>::max())) {
      ctx.Error("enum value " + in.Dump() + " is out of range");
      return;
    }
    v = static_cast<T>(value);
  }
  static void Write(const T& v, JsonOut out, FieldContext&) {
    detail::WriteEnumValue(out, std::type_index(typeid(T)), static_cast<std::int64_t>(v));
  }
};

// Lists of any kind, as JSON arrays.
template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr const char* kName = "list";
  static void Read(std::vector<T>& v, JsonIn in, FieldContext& ctx) {
    if (!in.IsArray()) {
      ctx.Error("expected a list, got " + in.Dump());
      return;
    }
    std::vector<T> result(in.Size());
    if constexpr (std::is_same_v<T, bool>) {
      for (std::size_t i = 0; i < result.size(); ++i) {
        FieldScope scope(ctx, detail::IndexLabel(i));
        bool b = false;
        FieldTraits<bool>::Read(b, in.At(i), ctx);
        result[i] = b;
      }
      v = std::move(result);
    } else {
      // Read in place: a reference element stores its address for later resolution.
      v = std::move(result);
      for (std::size_t i = 0; i < v.size(); ++i) {
        FieldScope scope(ctx, detail::IndexLabel(i));
        FieldTraits<T>::Read(v[i], in.At(i), ctx);
      }
    }
  }
  static void Write(const std::vector<T>& v, JsonOut out, FieldContext& ctx) {
    out.MakeArray();
    for (std::size_t i = 0; i < v.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        const bool b = v[i];
        FieldTraits<bool>::Write(b, out.Append(), ctx);
      } else {
        FieldTraits<T>::Write(v[i], out.Append(), ctx);
      }
    }
  }
  static void Remap(std::vector<T>& v, const ObjectRemap& m) requires RemappableKind<T> {
    for (auto& e : v) FieldTraits<T>::Remap(e, m);
  }
};

// References to scene objects, components and assets: {"ref": "Child/Path", "component":
// "Name"} inside the same template or scene, {"asset": "resource/path"} for assets, or null.
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr const char* kName = "reference";
  static bool Accepts(const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }
  static void Read(Ref<T>& v, JsonIn in, FieldContext& ctx) {
    Ref<T>* field = &v;
    detail::ReadRef(in, ctx, std::type_index(typeid(T)), &Accepts,
                    [field](Object* o) { *field = Ref<T>(dynamic_cast<T*>(o)); });
  }
  static void Write(const Ref<T>& v, JsonOut out, FieldContext& ctx) {
    if (!v || !ctx.WriteRef(v.Get(), out)) out.SetNull();
  }
  static void Remap(Ref<T>& v, const ObjectRemap& m) {
    if (!v) return;
    auto it = m.find(v.Get());
    if (it != m.end()) v = Ref<T>(dynamic_cast<T*>(it->second));
  }
};

// Nested records: any type with its own Visit reads and writes as a JSON object.
template <class T>
concept Visitable = requires(T& t, FieldVisitor& v) {
  t.Visit(v);
};

namespace detail {
void ReadVisited(void* obj, void (*visit)(void*, FieldVisitor&), JsonIn in, FieldContext& ctx);
void WriteVisited(const void* obj, void (*visit)(void*, FieldVisitor&), JsonOut out, FieldContext& ctx);
void RemapVisited(void* obj, void (*visit)(void*, FieldVisitor&), const ObjectRemap& m);
}  // namespace detail

template <class T>
requires(Visitable<T> && !std::is_enum_v<T>) struct FieldTraits<T> {
  static constexpr const char* kName = "record";
  static void VisitThunk(void* p, FieldVisitor& v);
  static void Read(T& value, JsonIn in, FieldContext& ctx) {
    detail::ReadVisited(&value, &VisitThunk, in, ctx);
  }
  static void Write(const T& value, JsonOut out, FieldContext& ctx) {
    detail::WriteVisited(&value, &VisitThunk, out, ctx);
  }
  static void Remap(T& value, const ObjectRemap& m) { detail::RemapVisited(&value, &VisitThunk, m); }
};

}  // namespace engine

#include "engine/Reflect/FieldVisitor.h"

template <class T>
requires(engine::Visitable<T> &&
         !std::is_enum_v<T>) void engine::FieldTraits<T>::VisitThunk(void* p, engine::FieldVisitor& v) {
  static_cast<T*>(p)->Visit(v);
}
