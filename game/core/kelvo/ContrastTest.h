#pragma once
// A/B-test groups: each install of an application version is drawn into one group by
// weighted chance (the root object stores the id); Init activates the group's feature codes
// and, once the start-up has finished, sets the ads switch and the aiming flag.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Routine.h"
#include "game/core/kelvo/ContrastTestItem.h"
#include "game/core/RunState.h"

namespace kelvo {

class ContrastTest {
 public:
  // Feature codes.
  static constexpr int AD = 1;
  static constexpr int NO_RESISTANCE = 2;
  static constexpr int OVERWRITE_CFG = 3;
  static constexpr int OPEN_WIND = 6;
  static constexpr int OPEN_TREASURE_BOX = 8;
  static constexpr int WEAPON_AWARD_10_50 = 10;
  static constexpr int WEAPON_AWARD_10_100 = 12;
  // Preference key the root object writes.
  static constexpr const char* CONTRAST_NEW = "CONTRAST_NEW";

  // The application version followed by "_contrast_test".
  static std::string CONTRAST_TEST_KEY();

  static const std::vector<ContrastTestItem>& TestGroupItems();
  // Draws r in 0..99 and walks the groups subtracting each share; the first group that takes
  // r to <= 0 wins, else the last one.
  static int RandomGroupId();
  static int RandomGroupId(const std::vector<ContrastTestItem>& groups);
  static bool ValidateGroupId(int id);
  // Null when no group has the id.
  static std::optional<std::string> GetGroupName(int id);
  // False until Init has found the group.
  static bool Has(int meta);

  // Routine run on the root object: activates the group, then waits (a frame at a time) for
  // the root object's start-up to finish (Global::hasStartup) and sets the ads switch and
  // noSistance(). An unknown id is logged and leaves every flag false.
  static engine::Routine Init(int testGroupId);
  // The same, waiting on `started` instead of the root object.
  static engine::Routine Init(int testGroupId, std::function<bool()> started);

  static bool overwriteCfg() { return Has(OVERWRITE_CFG); }
  static bool OpenWind() { return Has(OPEN_WIND); }
  static bool weaponAwardIn10_50() { return Has(WEAPON_AWARD_10_50); }
  static bool weaponAwardIn10_100() { return Has(WEAPON_AWARD_10_100); }
  static int TestGroupId() { return _testGroupId(); }
  static std::vector<int> testGroupIds();
  static std::vector<std::string> testGroupNames();
  static int testGroupCount() { return static_cast<int>(TestGroupItems().size()); }

  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    bool noSistance = false;
    bool fixedSistance = false;
    bool fastShooting = false;
    bool persistentBanner = false;
    int _testGroupId = 0;
    std::optional<std::vector<int>> _metas{};
    std::function<void(bool)> setAdEnable;
  };
  static bool& noSistance() { return RunState::Get<RunValues>().noSistance; }
  static bool& fixedSistance() { return RunState::Get<RunValues>().fixedSistance; }
  // Switches nothing sets.
  static bool& fastShooting() { return RunState::Get<RunValues>().fastShooting; }
  static bool& persistentBanner() { return RunState::Get<RunValues>().persistentBanner; }

  // Wiring to the ad facade, which takes the enable switch; unset, it goes nowhere.
  static std::function<void(bool)>& setAdEnable() { return RunState::Get<RunValues>().setAdEnable; }


 private:
  static int& _testGroupId() { return RunState::Get<RunValues>()._testGroupId; }
  static std::optional<std::vector<int>>& _metas() { return RunState::Get<RunValues>()._metas; }
};

}  // namespace kelvo
