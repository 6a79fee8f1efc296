#pragma once
// Deep copies of records that list their fields in `Visit`: through the JSON text of the
// visited fields, through a compact binary form of them, or by copying field by field. Only
// visited (instance) fields are copied; static members are never touched. Stateless; nothing
// in the game calls it yet.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Reflect/FieldContext.h"
#include "engine/Reflect/FieldJson.h"
#include "engine/Reflect/JsonDocument.h"

namespace UIPlugs::ScrollCircleMaker {

class IOStreamHelper {
 public:
  IOStreamHelper() = default;

  // Round trip through the JSON text of the visited fields; nothing (logged) on failure.
  template <class T>
  static std::optional<T> DeepCopy(const T& obj) {
    std::string text = engine::ToJson(obj);
    T copy{};
    std::string error;
    if (!engine::FromJsonOverwrite(text, copy, &error)) return Failed<T>("DeepCopy", error);
    return copy;
  }

  // Round trip through the binary form of the visited fields; nothing (logged) on failure.
  template <class T>
  static std::optional<T> DeepCopyByBin(const T& obj) {
    engine::FieldContext writeCtx;
    engine::JsonDocument doc;
    engine::JsonOut root = doc.MutableRoot();
    root.MakeObject();
    engine::WriteFields(engine::VisitFields(const_cast<T&>(obj)), root, writeCtx);
    std::vector<std::uint8_t> bytes = ToBinary(doc.Root());
    std::string error;
    std::optional<engine::JsonDocument> read = FromBinary(bytes, &error);
    if (!read) return Failed<T>("DeepCopyByBin", error);
    T copy{};
    engine::FieldContext readCtx;
    engine::ReadFields(engine::VisitFields(copy), read->Root(), readCtx);
    if (readCtx.Failed()) return Failed<T>("DeepCopyByBin", readCtx.ErrorText());
    return copy;
  }

  // Texts, numbers and enumerations come back as they are; a record is rebuilt field by
  // field, each field copied whole (lists with their elements).
  template <class T>
  static T DeepCopyByReflect(const T& obj) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
      return obj;
    } else {
      return engine::CopyByFields(obj);
    }
  }

  // The binary form: a tag byte per value (null, false, true, signed, unsigned, double,
  // text, list, record), little-endian numbers, 32-bit lengths.
  static std::vector<std::uint8_t> ToBinary(engine::JsonIn value);
  // Nothing, with the reason in `error`, for bytes that are cut short, carry an unknown tag,
  // nest too deep or run on past the value.
  static std::optional<engine::JsonDocument> FromBinary(const std::vector<std::uint8_t>& bytes,
                                                        std::string* error);

 private:
  template <class T>
  static std::optional<T> Failed(std::string_view what, const std::string& error) {
    std::string message(what);
    message += " failed: ";
    message += error;
    engine::Log::Error(message);
    return std::nullopt;
  }
};

}  // namespace UIPlugs::ScrollCircleMaker
