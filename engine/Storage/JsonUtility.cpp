/*
 * Filters a JSON object's text down to the top-level members a visitor knows, returning false with
 * a reason for text that is not a JSON object.
 */
#include "engine/Storage/JsonUtility.h"

namespace engine {

bool JsonUtility::KeepKnownMembers(std::string_view text, const FieldVisitor& fields, std::string& out,
                                   std::string* error) {
  std::string parseError;
  auto doc = JsonDocument::Parse(text, &parseError);
  if (!doc) {
    if (error) *error = "not valid JSON: " + parseError;
    return false;
  }
  JsonIn root = doc->Root();
  if (!root.IsObject()) {
    if (error) *error = "expected a JSON object";
    return false;
  }
  JsonDocument kept;
  JsonOut keptRoot = kept.MutableRoot();
  keptRoot.MakeObject();
  for (const std::string& key : root.Keys()) {
    // FindField is asked about top-level keys only; nested values pass unfiltered.
    if (fields.FindField(key)) keptRoot.Member(key).Assign(root.Get(key));
  }
  out = kept.Dump();
  return true;
}

}  // namespace engine
