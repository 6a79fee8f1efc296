#pragma once
// The round assignment of a level row's `roundTargetIds`: rounds split by "|", row ids within
// a round by "&". Stateless.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

class RoundTarget {
 public:
  // Row id -> round index (from 0; an empty group still takes its index). Empty text gives an
  // empty map. A piece that is not a decimal integer (an empty piece inside a group included)
  // or an id named twice is a data error: logged once with the text, and nothing is returned.
  static std::optional<std::map<std::int32_t, std::int32_t>> GetRoundTargetDict(const std::string* text);
  static std::optional<std::map<std::int32_t, std::int32_t>> GetRoundTargetDict(const std::string& text) {
    return GetRoundTargetDict(&text);
  }
};
