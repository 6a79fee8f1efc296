#pragma once
// Two field kinds the saved records need beyond the engine's own: dictionaries keyed by a
// 32-bit integer (a JSON object whose member names are the keys in decimal) and values that
// may be absent (JSON null). Include this header wherever a record that has such fields is
// read or written, so the kinds are seen before the record's fields are visited.
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Reflect/FieldKinds.h"

namespace engine {

// A dictionary int32 -> V. Reading replaces the whole map; a key that is not a decimal
// int32 is an error (the record then reads as its default, the engine keeps the text aside).
template <class V>
struct FieldTraits<std::map<std::int32_t, V>> {
  static constexpr const char* kName = "int map";
  static bool ParseKey(std::string_view text, std::int32_t& key) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
    return ec == std::errc() && end == text.data() + text.size();
  }
  static void Read(std::map<std::int32_t, V>& v, JsonIn in, FieldContext& ctx) {
    if (!in.IsObject()) {
      ctx.Error("expected an object keyed by integers, got " + in.Dump());
      return;
    }
    // One pass over the members: a Get per key would search the object again for each.
    std::map<std::int32_t, V> result;
    for (const auto& [name, member] : in.Members()) {
      std::int32_t key = 0;
      if (!ParseKey(name, key)) {
        ctx.Error("key \"" + name + "\" is not a 32-bit integer");
        return;
      }
      FieldScope scope(ctx, "[" + name + "]");
      V value{};
      FieldTraits<V>::Read(value, member, ctx);
      result.insert_or_assign(result.end(), key, std::move(value));
    }
    v = std::move(result);
  }
  static void Write(const std::map<std::int32_t, V>& v, JsonOut out, FieldContext& ctx) {
    out.MakeObject();
    for (const auto& [key, value] : v) FieldTraits<V>::Write(value, out.NewMember(std::to_string(key)), ctx);
  }
};

// A value that may be absent: null in JSON.
template <class T>
struct FieldTraits<std::optional<T>> {
  static constexpr const char* kName = "nullable";
  static void Read(std::optional<T>& v, JsonIn in, FieldContext& ctx) {
    if (in.IsNull()) {
      v.reset();
      return;
    }
    T value{};
    FieldTraits<T>::Read(value, in, ctx);
    v = std::move(value);
  }
  static void Write(const std::optional<T>& v, JsonOut out, FieldContext& ctx) {
    if (v)
      FieldTraits<T>::Write(*v, out, ctx);
    else
      out.SetNull();
  }
};

}  // namespace engine
