/*
 * Turns GameConfig row 1 into the shooting presets in two passes, so that a bad row changes
 * nothing. RowFields first indexes the row's fields by name; PresetCopy then walks
 * GamePredata::Visit once to find a missing or too short source and, if there is none, a second
 * time to write. The crosshair lists are checked and copied apart from this, because three of them
 * make one transform. A failed check logs one error and returns false.
 */
#include "game/data/GamePredata.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"

bool GamePredata::InitData() {
  if (!DataManager::Instance().csvData) {
    engine::Log::Error("GamePredata: no configuration tables loaded; the shooting presets cannot be filled");
    return false;
  }
  return InitData(*DataManager::Instance().csvData);
}

namespace {

// The row's fields by name, as the row's own Visit lists them.
using RowField = std::variant<const std::int32_t*, const float*, const std::vector<float>*>;
// Holds pointers into the row, so it must not outlive the row.
struct RowFields {
  std::map<std::string, RowField, std::less<>> byName;
  template <class T>
  void operator()(const char* name, const T& field) {
    // A field of a kind outside RowField is left out, so a preset of that name is later reported
    // missing.
    if constexpr (std::is_constructible_v<RowField, const T*>) byName.emplace(name, &field);
  }
  template <class T>
  const T* Find(std::string_view name) const {
    auto it = byName.find(name);
    if (it == byName.end()) return nullptr;
    // A name stored under another kind gives null as well: an int32 field is not found as float,
    // and no conversion takes place.
    const T* const* field = std::get_if<const T*>(&it->second);
    return field ? *field : nullptr;
  }
};

// How many values a preset needs from its list (none for a plain value).
template <class T>
constexpr std::size_t ListNeed() {
  if constexpr (std::is_same_v<T, FloatRange> || std::is_same_v<T, glm::vec2>) return 2;
  return 0;
}

// Walks the presets: first to check that every list is long enough, then to copy.
struct PresetCopy {
  const RowFields& row;
  bool write = false;
  const char* shortList = nullptr;
  std::size_t shortBy = 0, need = 0;
  const char* missing = nullptr;  // a preset the row has no field of that name and kind for

  template <class T>
  void operator()(const char* name, T& preset) {
    if constexpr (ListNeed<T>() > 0) {
      const std::vector<float>* list = row.Find<std::vector<float>>(name);
      if (!list) {
        if (!missing) missing = name;
        return;
      }
      if (!write) {
        // Only the first short list is kept, so one error is logged however many are short.
        if (!shortList && list->size() < ListNeed<T>()) {
          shortList = name;
          shortBy = list->size();
          need = ListNeed<T>();
        }
        return;
      }
      // The check pass has proved both indexes valid; a list {-30, 30} gives a range with Min -30
      // and Max 30.
      preset = T{(*list)[0], (*list)[1]};
    } else if (const T* value = row.Find<T>(name)) {
      if (write) preset = *value;
    } else if (!missing) {
      missing = name;
    }
  }
};

bool EnoughValues(const char* name, std::size_t have, std::size_t need) {
  if (have >= need) return true;
  engine::Log::Error(std::string("GamePredata: GameConfig row 1 field ") + name + " holds " + std::to_string(have) +
                     " values, needs " + std::to_string(need) + "; the shooting presets cannot be filled");
  return false;
}

}  // namespace

bool GamePredata::InitData(kelvo::TableData& tables) {
  kelvo::GameConfigDefine* row = tables.GetGameConfigByid(1);
  if (row == nullptr) {
    engine::Log::Error("GamePredata: GameConfig row 1 is missing; the shooting presets cannot be filled");
    return false;
  }
  const auto& p = row->CrosshairPosition;
  const auto& r = row->CrosshairRotation;
  const auto& s = row->CrosshairScale;
  if (!EnoughValues("CrosshairPosition", p.size(), 3) || !EnoughValues("CrosshairRotation", r.size(), 3) ||
      !EnoughValues("CrosshairScale", s.size(), 3))
    return false;
  RowFields fields;
  row->Visit(fields);
  PresetCopy copy{fields};
  Visit(copy);
  if (copy.missing) {
    engine::Log::Error(std::string("GamePredata: GameConfig has no field ") + copy.missing +
                       " of the preset's kind; the shooting presets cannot be filled");
    return false;
  }
  // shortBy is below need here, so this logs and returns false.
  if (copy.shortList) return EnoughValues(copy.shortList, copy.shortBy, copy.need);
  // Writing starts here, after every check that can fail.
  CrosshairTrans = TransformCross(p[0], p[1], p[2], r[0], r[1], r[2], s[0], s[1], s[2]);
  copy.write = true;
  Visit(copy);
  return true;
}
