#pragma once
// JSON of plain records over their visited fields, in the manner of an engine's JSON
// utility: members that the type does not have are ignored (replies of outside services
// carry more than the game reads), missing members keep their values, and a failure (text
// that is not JSON, a member of the wrong kind) is a value, never a throw.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Reflect/FieldJson.h"

namespace engine {

class JsonUtility {
 public:
  template <class T>
  static std::string ToJson(const T& value, bool pretty = false) {
    return engine::ToJson(value, pretty);
  }

  template <class T>
  static bool FromJsonOverwrite(std::string_view text, T& value, std::string* error = nullptr) {
    std::string known;
    if (!KeepKnownMembers(text, VisitFields(value), known, error)) return false;
    return engine::FromJsonOverwrite(known, value, error);
  }

  template <class T>
  static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    T value{};
    if (!FromJsonOverwrite(text, value, error)) return std::nullopt;
    return value;
  }

 private:
  // The object's members that `fields` names, as JSON text; false when the text is not a
  // JSON object.
  static bool KeepKnownMembers(std::string_view text, const FieldVisitor& fields, std::string& out,
                               std::string* error);
};

}  // namespace engine
