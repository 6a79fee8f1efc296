/*
 * Converts between packed strings and an ordered list of pairs, each a key with its ids. Reading
 * leans on targettext::Split and ParseInt, while writing joins the numbers back with the same two
 * separators. Removing an id is a full round trip of decode, edit and encode, so strings that were
 * malformed or end up with no ids are absent from the result. No state is kept between calls.
 */
#include "game/targets/TargetOpenRigiBody.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "game/targets/TargetText.h"

TargetOpenRigiBody::RigiBodyDict TargetOpenRigiBody::GetTargetRigiBodyDict(const std::vector<std::string>& lists) {
  RigiBodyDict dict;
  for (const std::string& text : lists) {
    if (text.empty()) continue;
    const std::vector<std::string> halves = targettext::Split(text, '&');
    // "101" splits into one piece and "1&2&3" into three; both are dropped here without a log
    // entry.
    if (halves.size() != 2) continue;
    const std::optional<std::int32_t> key = targettext::ParseInt(halves[0]);
    std::vector<std::int32_t> ids;
    bool ok = key.has_value();
    for (const std::string& piece : targettext::Split(halves[1], ';')) {
      // One bad piece spoils the whole entry: after it the remaining pieces are passed over, and
      // the string is logged once below.
      if (!ok || piece.empty()) continue;
      const std::optional<std::int32_t> id = targettext::ParseInt(piece);
      if (id)
        ids.push_back(*id);
      else
        ok = false;
    }
    if (!ok) {
      engine::Log::Error("TargetOpenRigiBody: \"" + text + "\" is not a row id list; skipped");
      continue;
    }
    auto it = std::find_if(dict.begin(), dict.end(), [&](const auto& e) { return e.first == *key; });
    if (it != dict.end())
      it->second = std::move(ids);
    else
      dict.emplace_back(*key, std::move(ids));
  }
  return dict;
}

std::string TargetOpenRigiBody::GetTargetRigiBodyStr(std::int32_t id, const std::vector<std::int32_t>& ids) {
  std::string text = std::to_string(id);
  text += '&';
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) text += ';';
    text += std::to_string(ids[i]);
  }
  return text;
}

std::vector<std::string> TargetOpenRigiBody::GetTargetRigiBodyList(const RigiBodyDict& dict) {
  std::vector<std::string> lists;
  for (const auto& [id, ids] : dict)
    if (!ids.empty()) lists.push_back(GetTargetRigiBodyStr(id, ids));
  return lists;
}

std::vector<std::string> TargetOpenRigiBody::GetRemoveOpenRigiBody(std::int32_t id, const std::vector<std::string>& lists) {
  RigiBodyDict dict = GetTargetRigiBodyDict(lists);
  // With id 102, "101&102;103" and "102&104" come back as the single string "101&103".
  std::erase_if(dict, [id](const auto& e) { return e.first == id; });
  for (auto& entry : dict) {
    auto it = std::find(entry.second.begin(), entry.second.end(), id);
    if (it != entry.second.end()) entry.second.erase(it);
  }
  return GetTargetRigiBodyList(dict);
}

// The result points into `dict`, so it must not be used after the dictionary is changed or
// destroyed.
const std::vector<std::int32_t>* TargetOpenRigiBody::Find(const RigiBodyDict& dict, std::int32_t id) {
  for (const auto& entry : dict)
    if (entry.first == id) return &entry.second;
  return nullptr;
}
