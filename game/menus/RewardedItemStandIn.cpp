/*
 * Parses reward text into records with its own splitter and integer reader; a non-empty item that
 * cannot be read still yields a 0, 0, 0 record.
 */
#include "game/menus/RewardedItemStandIn.h"

#include <charconv>

namespace {
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Runs one step past the last character so that the end of the text closes the final part:
  // "1:2:" gives "1", "2" and an empty part.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool ToInt(const std::string& s, std::int32_t& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // The end check rejects trailing characters, so "12a" fails although from_chars reads 12.
  return ec == std::errc() && p == end;
}
}  // namespace

std::vector<RewardedItem> RewardedItem::GetRewardedItem(const std::string& text) {
  std::vector<RewardedItem> items;
  if (text.empty()) return items;
  for (const std::string& item : Split(text, '|')) {
    if (item.empty()) continue;
    RewardedItem r;
    r.CreateReward(item);
    items.push_back(r);
  }
  return items;
}

void RewardedItem::CreateReward(const std::string& item) {
  const std::vector<std::string> parts = Split(item, ':');
  if (parts.size() != 3) return;
  std::int32_t t = 0, s = 0, n = 0;
  if (!ToInt(parts[0], t) || !ToInt(parts[1], s) || !ToInt(parts[2], n)) return;
  type = t;
  subType = s;
  num = n;
}
