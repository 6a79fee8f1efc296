#pragma once
// JSON of plain records over their visited fields, in the manner of an engine's JSON
// utility: members are written in field (visit) order; members that the type does not have
// are ignored at every depth (replies of outside services and saves of other builds carry
// more than the game reads), missing members keep their values, and a failure (text that is
// not JSON, a member of the wrong kind) is a value, never a throw. Templates and scenes are
// read strictly elsewhere (FieldJson's default).
#include <optional>
#include <string>
#include <string_view>

#include "engine/Reflect/FieldJson.h"

namespace engine {

class JsonUtility {
 public:
  // Non-finite floats are written as the nearest finite number; `adjusted` names them.
  template <class T>
  static std::string ToJson(const T& value, bool pretty = false, std::string* adjusted = nullptr) {
    return engine::ToJson(value, pretty, adjusted);
  }

  // Unknown members are skipped at every depth (nested records and lists of them too).
  template <class T>
  static bool FromJsonOverwrite(std::string_view text, T& value, std::string* error = nullptr) {
    return engine::FromJsonOverwrite(text, value, error, /*ignoreUnknown=*/true);
  }

  template <class T>
  static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    T value{};
    if (!FromJsonOverwrite(text, value, error)) return std::nullopt;
    return value;
  }
};

}  // namespace engine
