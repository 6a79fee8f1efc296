#pragma once
// The codec of a level row's open and move lists: one string per acting target, its row id,
// "&", then the ids it opens or carries joined by ";" ("101&102;103"). Stateless. The two
// props events built on these lists belong to the props code.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TargetOpenRigiBody {
 public:
  // Acting row id -> its ids, in the order read.
  using RigiBodyDict = std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>;

  // Strings that do not split into exactly two pieces at "&" are skipped; so is one whose key
  // or any id is not a decimal integer (logged as a data error). Empty id pieces are skipped.
  // A key read twice keeps its first place and takes the later list.
  static RigiBodyDict GetTargetRigiBodyDict(const std::vector<std::string>& lists);
  // Entries with an empty list are dropped.
  static std::vector<std::string> GetTargetRigiBodyList(const RigiBodyDict& dict);
  // One entry; an empty list gives the key followed by "&".
  static std::string GetTargetRigiBodyStr(std::int32_t id, const std::vector<std::int32_t>& ids);
  // The lists without the target: its own entry and its first occurrence in every other list.
  static std::vector<std::string> GetRemoveOpenRigiBody(std::int32_t id, const std::vector<std::string>& lists);
  // The entry of a row id, or null.
  static const std::vector<std::int32_t>* Find(const RigiBodyDict& dict, std::int32_t id);
};
