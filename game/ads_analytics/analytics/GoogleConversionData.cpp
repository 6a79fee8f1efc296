/*
 * Reads a reply in two stages: the text is parsed as JSON, then the two known members are checked
 * for type and copied. The first mismatch rejects the whole reply, so no half-filled record is
 * returned.
 */
#include "game/ads_analytics/analytics/GoogleConversionData.h"

#include "engine/Reflect/JsonDocument.h"

namespace kelvo {

std::optional<GoogleConversionData> GoogleConversionData::Read(std::string_view text, std::string* error) {
  // The caller may pass a null error and get only the empty result.
  auto fail = [error](const char* why) -> std::optional<GoogleConversionData> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::optional<engine::JsonDocument> doc = engine::JsonDocument::Parse(text, error);
  if (!doc) return std::nullopt;
  const engine::JsonIn root = doc->Root();
  if (!root.IsObject()) return fail("not a JSON object");

  GoogleConversionData data;
  const engine::JsonIn attributed = root.Get("attributed");
  if (attributed.Valid() && !attributed.IsNull()) {
    if (!attributed.IsBool()) return fail("\"attributed\" is not a boolean");
    data.attributed = attributed.AsBool();
  }
  const engine::JsonIn errors = root.Get("errors");
  if (errors.Valid() && !errors.IsNull()) {
    if (!errors.IsArray()) return fail("\"errors\" is not a list");
    // One bad entry rejects everything: ["a", 5] fails at index 1, although "a" was already
    // copied.
    for (std::size_t i = 0; i < errors.Size(); ++i) {
      const engine::JsonIn item = errors.At(i);
      if (!item.IsString()) return fail("\"errors\" holds something other than text");
      data.errors.push_back(item.AsString());
    }
  }
  return data;
}

}  // namespace kelvo
