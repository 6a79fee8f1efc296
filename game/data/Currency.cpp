/*
 * Parses price lists into a map of amounts by id. GetCurrencyDict splits the text at '|' and each
 * item at ':', then reads the first three parts as integers. A bad item costs only itself; the
 * rest of the list is still read.
 */
#include "game/data/Currency.h"

#include <charconv>
#include <string>

#include "engine/Core/Log.h"
#include "game/data/RewardText.h"

namespace rewardtext {

// Accepts a minus but no plus sign, and fails on values beyond 32 bits.
bool ParseInt(std::string_view text, std::int32_t& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end check rejects trailing characters. Even then out may have changed: "12x" stores 12 and
  // returns false.
  return ec == std::errc() && end == text.data() + text.size();
}

// The parts are views into text, which must outlive them. Empty parts are kept: "a||b" gives
// three.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace rewardtext

std::map<std::int32_t, Currency> Currency::GetCurrencyDict(std::string_view text) {
  std::map<std::int32_t, Currency> out;
  if (text.empty()) return out;
  for (std::string_view item : rewardtext::Split(text, '|')) {
    if (item.empty()) continue;
    const auto parts = rewardtext::Split(item, ':');
    std::int32_t id = 0, type = 0, value = 0;
    // Parts after the third are ignored.
    if (parts.size() < 3 || !rewardtext::ParseInt(parts[0], id) || !rewardtext::ParseInt(parts[1], type) ||
        !rewardtext::ParseInt(parts[2], value)) {
      engine::Log::Warning("Currency: the price item \"" + std::string(item) + "\" is not key:type:value; skipped");
      continue;
    }
    out.emplace(id, Currency{type, value});  // the first item of a key wins
  }
  return out;
}
