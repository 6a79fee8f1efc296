/*
 * Registers the template components and holds the table from template name to type number. The
 * table is written as groups, one type with its names, and flattened into a single map on the
 * first lookup or count. TargetEnterLocation is independent of it and only hangs its node under a
 * given view.
 */
#include "game/targets/TargetData.h"

#include <map>
#include <optional>
#include <string>

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(TargetData, "TargetData")
BOLTMERE_REGISTER_COMPONENT(TargetEnterLocation, "TargetEnterLocation")

void TargetEnterLocation::OnInit(engine::Transform* battleView) {
  // A null view leaves both the stored view and the current parent untouched.
  if (!battleView) return;
  view = battleView;
  GetTransform()->SetParent(battleView, true);
}

namespace {
const std::map<std::string, int>& TargetTypes() {
  // Built once, on first use, because a function's static is initialised when control first
  // reaches it; later calls return the same map, so references to it stay valid.
  static const std::map<std::string, int> table = [] {
    std::map<std::string, int> t;
    const std::pair<int, std::vector<const char*>> groups[] = {
        {1, {"anim_Butterfly", "anim_Butterfly_backup"}},
        {2, {"anim_spider2"}},
        {3, {"barrel"}},
        {4, {"bottle1", "bottle1_rope1", "bottle1_rope2", "bottle1_rope3", "bottle1_rope4", "bottle_rotate", "hang_target"}},
        {5, {"dummy", "dummy_rope", "dummynew", "quadcopter_dummy"}},
        {6, {"dummy_1", "dummy_2", "dummy_3", "dummy_4", "dummy_5", "dummy_6", "dummy_7", "dummy_8", "dummy_9",
             "dummy_10", "dummy_plank2"}},
        {7, {"dummy_plank", "dummy_rail"}},
        {8, {"fruit_apple", "fruit_carambola", "fruit_dragon", "fruit_pumpkin", "fruit_watermelon"}},
        {9, {"Hangingtarget", "Hangingtarget_broken", "Hangingtarget_broken_S"}},
        {10, {"parachute", "quadcopter_circle", "quadcopter_circle_scale", "stand_circle", "stand_circle_broken",
              "target_barrel", "target_barrel_double", "target_barrel_rope", "target_barrel_rope3", "target_circle",
              "target_circle_mover3", "target_circle_pivot_up", "target_circle_rope", "target_circle_rope1",
              "target_circle_rope2", "target_circle_rope3"}},
        {11, {"plate1_rope1", "plate_1", "plate_2", "plate_3"}},
        {12, {"pole_windmill_M", "pole_windmill_S", "target_small", "target_small_pole1", "target_small_rope1",
              "target_wheel"}},
        {13, {"target_dummy", "target_dummy_backup", "target_dummy_body", "target_dummy_head"}},
        {14, {"Vase", "Vase_1", "Vase_2"}},
        {15, {"Robot@1"}},
        {16, {"RollDroid", "RollDroid_fly"}},
        {17, {"balloon_red"}},
        // Scenery and carriers.
        {-1, {"cmsdistancesign@30", "cmsdistancesign@50", "cmsdistancesign@70", "cmsdistancesign@90",
              "cmsdistancesign@110", "cmsdistancesign@130", "mover2", "mover3", "zhijia", "pole_swing"}},
    };
    // Each name becomes its own key, so "plate_2" maps to 11. emplace keeps the first entry for a
    // repeated name: adding a name to a second group would have no effect while an earlier group
    // lists it.
    for (const auto& [type, names] : groups)
      for (const char* name : names) t.emplace(name, type);
    return t;
  }();
  return table;
}
}  // namespace

std::optional<int> TargetTypeManager::TypeOf(const std::string& templateName) {
  // The match is exact and case-sensitive: "Vase" gives 14 and "vase" gives nothing. An unlisted
  // name is an empty result, which differs from the listed type -1.
  auto it = TargetTypes().find(templateName);
  if (it == TargetTypes().end()) return std::nullopt;
  return it->second;
}

// Counts names, not types: the group of type 4 alone adds seven.
std::size_t TargetTypeManager::Count() { return TargetTypes().size(); }
