/*
 * Turns a level's round text into a lookup from row id to round index, giving up the whole table
 * at the first bad piece.
 */
#include "game/targets/RoundTarget.h"

#include "engine/Core/Log.h"
#include "game/targets/TargetText.h"

std::optional<std::map<std::int32_t, std::int32_t>> RoundTarget::GetRoundTargetDict(const std::string* text) {
  std::map<std::int32_t, std::int32_t> rounds;
  if (!text || text->empty()) return rounds;
  const std::vector<std::string> groups = targettext::Split(*text, '|');
  // "5&8||12" gives 5 and 8 round 0 and 12 round 2; the empty group yields no entry but uses up
  // index 1.
  for (std::size_t round = 0; round < groups.size(); ++round) {
    if (groups[round].empty()) continue;
    for (const std::string& piece : targettext::Split(groups[round], '&')) {
      const std::optional<std::int32_t> id = targettext::ParseInt(piece);
      // emplace refuses a key that is already there, so a repeat is caught across rounds too, as
      // in "5|5".
      if (!id || !rounds.emplace(*id, static_cast<std::int32_t>(round)).second) {
        engine::Log::Error("RoundTarget: roundTargetIds \"" + *text + "\": " +
                           (id ? "row " + piece + " is named twice" : "\"" + piece + "\" is not a row id") +
                           "; the round table is not used");
        return std::nullopt;
      }
    }
  }
  return rounds;
}
