#pragma once
// JSON records of visited fields: read (unknown members are errors, missing ones keep their
// value), write, copy and re-map. Used by the template and scene loaders, by cloning, and by
// the storage area's records. Failure is a value, never a throw.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Reflect/FieldContext.h"
#include "engine/Reflect/FieldVisitor.h"
#include "engine/Reflect/JsonDocument.h"

namespace engine {

// Reads the members of a JSON object into the collected fields.
void ReadFields(const FieldVisitor& fields, JsonIn in, FieldContext& ctx);
// Writes the collected fields as the members of a JSON object.
void WriteFields(const FieldVisitor& fields, JsonOut out, FieldContext& ctx);
// Copies field values from `src` to `dst`; both visits must come from the same type.
void CopyFields(const FieldVisitor& dst, const FieldVisitor& src);
// Points every reference that names a source object at its copy.
void RemapFields(const FieldVisitor& fields, const ObjectRemap& map);

template <class T>
FieldVisitor VisitFields(T& obj) {
  FieldVisitor v;
  obj.Visit(v);
  return v;
}

// A new record with the visited fields of `source` copied (other members keep their
// defaults): the field-walk copy of object graphs.
template <class T>
T CopyByFields(const T& source) {
  T copy{};
  CopyFields(VisitFields(copy), VisitFields(const_cast<T&>(source)));
  return copy;
}

// The JSON text of a record's visited fields. A non-finite float is written as the nearest
// finite number (NaN as 0), so that the text reads back; `adjusted` (if given) receives one
// line per such field.
// Compact text is written straight out (JsonTextWriter), the same bytes a document would dump;
// pretty text, and a writer that fills its nodes out of order, go through a document.
template <class T>
std::string ToJson(const T& value, bool pretty = false, std::string* adjusted = nullptr) {
  auto report = [adjusted](const FieldContext& ctx) {
    if (!adjusted) return;
    adjusted->clear();
    for (const auto& w : ctx.Warnings()) {
      if (!adjusted->empty()) *adjusted += '\n';
      *adjusted += w;
    }
  };
  if (!pretty) {
    FieldContext ctx;
    JsonTextWriter writer;
    JsonOut root = writer.Root();
    root.MakeObject();
    WriteFields(VisitFields(const_cast<T&>(value)), root, ctx);
    std::string text;
    if (writer.Finish(text)) {
      report(ctx);
      return text;
    }
  }
  FieldContext ctx;
  JsonDocument doc;
  JsonOut root = doc.MutableRoot();
  root.MakeObject();
  WriteFields(VisitFields(const_cast<T&>(value)), root, ctx);
  report(ctx);
  return doc.Dump(pretty ? 2 : -1);
}

// Reads `text` over `value`. On failure `value` is left as it was (when T can be copied) and
// the reason goes to `error`. With `ignoreUnknown`, members without a field are skipped.
template <class T>
bool FromJsonOverwrite(std::string_view text, T& value, std::string* error = nullptr,
                       bool ignoreUnknown = false) {
  std::string parseError;
  auto doc = JsonDocument::Parse(text, &parseError);
  if (!doc) {
    if (error) *error = "not valid JSON: " + parseError;
    return false;
  }
  if (!doc->Root().IsObject()) {
    if (error) *error = "expected a JSON object";
    return false;
  }
  FieldContext ctx;
  ctx.SetIgnoreUnknownFields(ignoreUnknown);
  if constexpr (std::is_copy_assignable_v<T>) {
    T copy = value;
    ReadFields(VisitFields(copy), doc->Root(), ctx);
    if (!ctx.Failed()) value = std::move(copy);
  } else {
    ReadFields(VisitFields(value), doc->Root(), ctx);
  }
  if (ctx.Failed()) {
    if (error) *error = ctx.ErrorText();
    return false;
  }
  return true;
}

template <class T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr, bool ignoreUnknown = false) {
  T value{};
  if (!FromJsonOverwrite(text, value, error, ignoreUnknown)) return std::nullopt;
  return value;
}

}  // namespace engine
