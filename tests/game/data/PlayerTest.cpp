/*
 * Checks the saved player: its defaults, the accessors over weapons, counters and daily data, and
 * the file that carries them from run to run. Player holds a SaveManager with a player record and
 * a global record; changes stay in memory until SaveData writes both. Destroying the Player and
 * asking for it again stands for a restart, since the new one loads the file from the test's own
 * data folder. Damaged files and records are covered too, with the defaults they fall back to and
 * the copies kept aside. Weapon tests need the table fixture alive while they run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Platform/Clock.h"
#include "game/data/Player.h"
#include "game/data/SaveManager.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

using kelvo::GlobalConfig;
using kelvo::Player;
using kelvo::PlayerConfig;
using kelvo::WeaponState;

namespace {

// Binary mode keeps the bytes as they are, so damaged content holding a zero byte can be compared
// exactly. A file that can't be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Weapon 8 is the one row that is not common and it lists no properties. Weapon 39 belongs to type
// 20000, for which a new player has no weapon in use. No property row 13 exists, which the
// attribute case relies on.
testsupport::TableFixture WeaponTables() {
  return testsupport::TableFixture{{"Weapon", R"([
        {"id": 1, "weaponType": 0, "isCommon": 1, "clipCapcity": 5, "properties": [11, 12]},
        {"id": 2, "weaponType": 2, "isCommon": 1, "clipCapcity": 2, "properties": [21]},
        {"id": 7, "weaponType": 0, "isCommon": 1, "clipCapcity": 5, "properties": [71, 72, 73]},
        {"id": 8, "weaponType": 0, "isCommon": 0},
        {"id": 39, "weaponType": 20000, "isCommon": 1, "clipCapcity": 1, "properties": [391]}])"},
                                   {"WeaponProperty", R"([
        {"ID": 11, "propertyName": "101", "propertyType": 6, "baseValue": 5, "ratioType": 0, "increaseParam": 3, "maxLevel": 10},
        {"ID": 12, "propertyType": 7, "baseValue": 100, "ratioType": 1, "increaseParam": 10, "maxLevel": 5},
        {"ID": 21, "propertyType": 3, "baseValue": 25},
        {"ID": 71, "propertyType": 6}, {"ID": 72, "propertyType": 9}, {"ID": 73, "propertyType": 1},
        {"ID": 391, "propertyType": 6}])"}};
}

// A fresh headless run with its own data folder and a fresh saved player for each test.
class PlayerTest : public ::testing::Test {
 protected:
  // The world member is built before SetUp runs, so the player loads from this test's data folder.
  void SetUp() override { Restart(); }
  void TearDown() override {
    if (Player::HasInstance()) Player::Instance().Destroy();
  }
  // As a new run in the same data folder would: the next use loads the file again.
  Player& Restart() {
    // Nothing is saved here, so changes since the last SaveData are lost. Go on with the returned
    // reference, not one taken before the call.
    if (Player::HasInstance()) Player::Instance().Destroy();
    return Player::Instance();
  }
  std::filesystem::path SavePath() const { return world.DataPath() / "VantoData.bin"; }

  testsupport::TestWorld world;
};

// Fills the player record with values that a careless format would lose: the largest 32-bit,
// 16-bit and 8-bit numbers, negative keys and values, a repeated guide level, and a name with
// UTF-8 bytes and quotes.
PlayerConfig EveryPlayerField() {
  PlayerConfig c;
  c.isNoDefault = true;
  c.weaponsInUse = {{0, 7}, {2, 2}, {20000, 39}};
  c.lastWeaponsInUse = {{0, 1}, {-3, 4}};
  kelvo::WeaponSaveInfo withList;
  withList.isNoDefault = true;
  withList.weaponBaseData = {7, 0, WeaponState::CanEquipment};
  withList.attributeList = std::vector<kelvo::AttributeUpdateInfo>{{true, 71, 3, 6}, {false, 72, 0, -1}};
  withList.nextWeaponID = -1;
  // This entry has no attribute list at all, whereas emptyList below has one with no elements; the
  // file must keep the two apart.
  kelvo::WeaponSaveInfo withoutList;
  withoutList.weaponBaseData = {39, 20000, WeaponState::Lock};
  // Copied from withList, so the weapon number inside stays 7 although the entry is stored under
  // key 2. Key and content have to be kept independently.
  kelvo::WeaponSaveInfo emptyList = withList;
  emptyList.attributeList = std::vector<kelvo::AttributeUpdateInfo>{};
  c.weaponInfoDic = {{7, withList}, {39, withoutList}, {2, emptyList}};
  c.hp = -2;
  c.shotgunRangeRatio = 1.25f;
  c.dollars = 2147483647;
  c.levelRewards = {{4, 2}, {12, 1}};
  c.firstLogin = false;
  c.guideLVs = {3, 1, 3};
  c.treasureStates = {{7, 9}};
  c.timeDayInfo = 20260102;
  c.dayUseDic = {{0, 255}};
  c.userName = "Zo\xC3\xA9 \"quoted\"";
  c.userNumber = 65535;
  c.rewardWeaponDataDic = {{30, 2}, {31, 0}};
  c.timeStampArray = std::vector<std::int32_t>{1767225600, 0};
  return c;
}

// The same for the global record, with the lowest 16-bit number in mute and a medal list that is
// present, unlike the null one in the defaults.
GlobalConfig EveryGlobalField() {
  GlobalConfig g;
  g.isNoDefault = true;
  g.hand = Hand::LeftHand;
  g.mute = -32768;
  g.level = 29;
  g.levelPractice = 3;
  g.levelMedal = std::vector<kelvo::MedalData>{{1, 4}, {2, 5}, {29, 2}};
  g.maxRewardLevel = 13;
  g.evaluationLevel = -1;
  return g;
}

}  // namespace

// Runs without tables or a save file. A type without a weapon in use reads as -1, and the starting
// weapons have no attribute list yet and a nextWeaponID of 0.
TEST_F(PlayerTest, FirstStartGivesTheDefaults) {
  Player& p = Player::Instance();
  EXPECT_EQ(p.GetDollars(), 0);
  EXPECT_EQ(p.GetHp(), 5);
  EXPECT_EQ(p.GetWeaponInUse(0), 1);
  EXPECT_EQ(p.GetWeaponInUse(2), 2);
  EXPECT_EQ(p.GetWeaponInUse(20000), -1);
  EXPECT_EQ(p.GetWeaponState(1), WeaponState::Equipped);
  EXPECT_EQ(p.GetWeaponState(2), WeaponState::Equipped);
  EXPECT_EQ(p.GetHand(), Hand::RightHand);
  EXPECT_EQ(p.GetMaxlevel(), 0);
  EXPECT_EQ(p.GetAssessmentLevel(), 7);
  EXPECT_TRUE(p.GetIsFirstLogin());
  EXPECT_EQ(p.GetUserNumber(), 250);
  EXPECT_EQ(p.GetUserName().size(), 6u);
  EXPECT_FLOAT_EQ(p.GetShotgunRangeRatio(), 1.0f);
  EXPECT_FALSE(p.GetLevelMedal().has_value());
  EXPECT_FALSE(p.saveManager.playerConfig.timeStampArray.has_value());
  EXPECT_FALSE(p.saveManager.playerConfig.weaponInfoDic.at(1).attributeList.has_value());
  EXPECT_EQ(p.saveManager.playerConfig.weaponInfoDic.at(1).nextWeaponID, 0);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));  // nothing written until SaveData
}

TEST_F(PlayerTest, SaveRoundTripKeepsEveryFieldIncludingNullsAndMaps) {
  struct Case {
    const char* name;
    PlayerConfig player;
    GlobalConfig global;
  };
  const Case cases[] = {
      {"every field set", EveryPlayerField(), EveryGlobalField()},
      {"first-start defaults with their nulls", PlayerConfig::DefaultValue(), GlobalConfig::DefaultValue()},
  };
  // A path of its own keeps these round trips away from the file that Player uses further down.
  const std::string path = (world.DataPath() / "roundtrip.bin").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The writer is gone before the reader is built, so what the reader holds can only have come
      // from the file.
      kelvo::SaveManager out(path);
      out.playerConfig = c.player;
      out.globalConfig = c.global;
      ASSERT_TRUE(out.FileSync());
    }
    kelvo::SaveManager in(path);
    EXPECT_TRUE(in.playerConfig == c.player);
    EXPECT_TRUE(in.globalConfig == c.global);
  }

  // The stored shape: both keys, int maps keyed by decimal text, enums as numbers, nulls kept.
  Player& p = Player::Instance();
  // Both records are replaced in memory and saved through Player, so the text checked next is what
  // a real save contains.
  p.saveManager.playerConfig = EveryPlayerField();
  p.saveManager.globalConfig = GlobalConfig::DefaultValue();
  ASSERT_TRUE(p.SaveData());
  auto file = nlohmann::json::parse(ReadFile(SavePath()));
  const auto& records = file.at("records");
  const auto& player = records.at("PlayerConfig");
  EXPECT_EQ(player.at("weaponsInUse"), nlohmann::json::parse(R"({"0": 7, "2": 2, "20000": 39})"));
  // CanEquipment is stored as the number 1, not by name.
  EXPECT_EQ(player.at("weaponInfoDic").at("7").at("weaponBaseData").at("state"), 1);
  EXPECT_TRUE(player.at("weaponInfoDic").at("39").at("attributeList").is_null());
  // An empty list is written as an empty array, while the absent list of weapon 39 above is
  // written as null.
  EXPECT_EQ(player.at("weaponInfoDic").at("2").at("attributeList"), nlohmann::json::array());
  EXPECT_EQ(records.at("GlobalConfigKey").at("hand"), 1);
  EXPECT_TRUE(records.at("GlobalConfigKey").at("levelMedal").is_null());
}

TEST_F(PlayerTest, RestartInTheSameDataFolderKeepsWhatWasSaved) {
  testsupport::TableFixture tables = WeaponTables();
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  Player& p = Player::Instance();
  p.SetDollars(120, "test");
  // Creates the locked entry for weapon 7. SetWeaponOwn changes an existing entry only, so without
  // this call the weapon would not be owned after the restart.
  p.GetWeaponSaveInfo(7);
  p.SetWeaponOwn(7);
  p.SetWeaponInUse(7);
  p.SetMaxlevel(12);
  p.SetLevelMedal(std::vector<kelvo::MedalData>{{3, 4}, {12, 2}});
  ASSERT_TRUE(p.SaveData());
  // Made after the save, so the restart must bring back 120 rather than this change.
  p.SetDollars(999, "not saved");

  Player& again = Restart();
  EXPECT_EQ(again.GetDollars(), 120);
  EXPECT_TRUE(again.IsOwnWeapon(7));
  EXPECT_EQ(again.GetWeaponInUse(0), 7);
  EXPECT_EQ(again.saveManager.playerConfig.lastWeaponsInUse.at(0), 1);
  EXPECT_EQ(again.GetMaxlevel(), 12);
  ASSERT_TRUE(again.GetLevelMedal().has_value());
  EXPECT_EQ(*again.GetLevelMedal(), (std::vector<kelvo::MedalData>{{3, 4}, {12, 2}}));
}

TEST_F(PlayerTest, DamagedOrTruncatedSaveGivesDefaultsKeepsTheFileAsideAndLogsOneError) {
  // Takes the text of a real save as the base for the truncated case.
  const std::string good = [&] {
    Player& p = Player::Instance();
    p.SetDollars(55, "test");
    EXPECT_TRUE(p.SaveData());
    return ReadFile(SavePath());
  }();
  // The second text needs its length of 11 spelled out, because it begins with a zero byte and
  // would otherwise end up empty. The third is valid JSON, but its player record is a number
  // instead of an object.
  const std::string damaged[] = {good.substr(0, good.size() / 2), std::string("\x00\xFF\xFEnot json", 11),
                                 R"({"version": 1, "records": {"PlayerConfig": 5}})"};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 40));
    // Removes the copy left by the previous text, so the check below can't pass on an old one.
    std::filesystem::remove(world.DataPath() / "VantoData.bin.bad");
    WriteFile(SavePath(), text);
    // The capture has to exist before Restart, because the load that logs the error happens there.
    testsupport::LogCapture log;
    Player& p = Restart();
    EXPECT_EQ(p.GetDollars(), 0);
    EXPECT_EQ(p.GetHp(), 5);
    EXPECT_EQ(p.GetWeaponInUse(0), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Text();
    EXPECT_EQ(ReadFile(world.DataPath() / "VantoData.bin.bad"), text);
    // The game goes on: the next save writes a readable file and the damaged one stays aside.
    p.SetDollars(7, "test");
    EXPECT_TRUE(p.SaveData());
    // Restarting again proves that the new file loads, and the comparison after it shows that
    // neither the save nor the load touched the copy set aside.
    EXPECT_EQ(Restart().GetDollars(), 7);
    EXPECT_EQ(ReadFile(world.DataPath() / "VantoData.bin.bad"), text);
  }
}

// Every case starts from the defaults, with weapons 1 and 2 equipped. That holds because no case
// calls SaveData; one that did would leave its changes to those after it.
TEST_F(PlayerTest, WeaponOperations) {
  testsupport::TableFixture tables = WeaponTables();
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  // The action runs first and the check then looks at the same player, so anything the action
  // captures locally has to be checked inside it.
  struct Case {
    const char* name;
    std::function<void(Player&)> act;
    std::function<void(Player&)> check;
  };
  const Case cases[] = {
      {"in use moves the owned previous weapon to the last in use", [](Player& p) { p.SetWeaponInUse(7); },
       [](Player& p) {
         EXPECT_EQ(p.GetWeaponInUse(0), 7);
         EXPECT_EQ(p.saveManager.playerConfig.lastWeaponsInUse.at(0), 1);
         EXPECT_TRUE(p.IsWeaponInUse(7));
         EXPECT_FALSE(p.IsWeaponInUse(1));
       }},
      {"a locked weapon in use is not kept as the last one",
       [](Player& p) {
         p.SetWeaponInfo(1, WeaponState::Lock);
         // A seed value unlike any weapon involved: it shows that the slot was left alone, where a
         // wrong update would have put 1 there.
         p.saveManager.playerConfig.lastWeaponsInUse[0] = 5;
         p.SetWeaponInUse(7);
       },
       [](Player& p) { EXPECT_EQ(p.saveManager.playerConfig.lastWeaponsInUse.at(0), 5); }},
      {"inspect gives the last owned weapon while a lent one is in use",
       [](Player& p) {
         // With a locked entry, weapon 7 can be in use without being owned, which is the lent
         // state.
         p.GetWeaponSaveInfo(7);  // locked entry
         p.SetWeaponInUse(7);
       },
       [](Player& p) {
         // Weapon 7 is in use but locked, so type 0 falls back to the last weapon, 1. Type 2 has
         // its owned weapon in use and returns it, and type 1 has neither and gives -1.
         EXPECT_EQ(p.InspectUseWeapon(0), 1);
         EXPECT_EQ(p.InspectUseWeapon(2), 2);
         EXPECT_EQ(p.InspectUseWeapon(1), -1);
       }},
      {"a weapon without entry is locked and cannot be owned", [](Player& p) { p.SetWeaponOwn(55); },
       [](Player& p) {
         // Asking about an unknown weapon adds no entry. GetWeaponData(7) still gives type 0,
         // because the Weapon row is enough when the player has no entry.
         EXPECT_EQ(p.GetWeaponState(55), WeaponState::Lock);
         EXPECT_FALSE(p.IsOwnWeapon(55));
         EXPECT_EQ(p.WeaponDict().count(55), 0u);
         EXPECT_EQ(p.GetWeaponData(55).weaponType, -1);
         EXPECT_EQ(p.GetWeaponData(7).weaponType, 0);
       }},
      {"a new entry is locked with its attributes at level 0", [](Player& p) { p.GetWeaponSaveInfo(7); },
       [](Player& p) {
         // The list follows the Weapon row's properties 71, 72 and 73 in order, each with the type
         // from its property row. Here nextWeaponID is -1, unlike the 0 of the first-start
         // entries.
         const auto& e = p.WeaponDict().at(7);
         EXPECT_EQ(e.weaponBaseData.state, WeaponState::Lock);
         EXPECT_EQ(e.nextWeaponID, -1);
         EXPECT_FALSE(e.isNoDefault);
         ASSERT_TRUE(e.attributeList);
         ASSERT_EQ(e.attributeList->size(), 3u);
         EXPECT_EQ((*e.attributeList)[0].attributeID, 71);
         EXPECT_EQ((*e.attributeList)[1].attributeType, 9);
         EXPECT_EQ((*e.attributeList)[2].attributeLevel, 0);
       }},
      {"owning adds to the owned list of its type in id order",
       [](Player& p) {
         p.GetWeaponSaveInfo(7);
         p.SetWeaponOwn(7);
       },
       [](Player& p) {
         auto owned = p.GetOwnWeaponArray(0);
         ASSERT_EQ(owned.size(), 2u);
         EXPECT_EQ(owned[0].weaponID, 1);
         EXPECT_EQ(owned[1].weaponID, 7);
         EXPECT_EQ(owned[1].state, WeaponState::CanEquipment);
       }},
      {"start-up entries: common weapons only, lists filled, existing lists kept",
       [](Player& p) {
         // Attribute 99 is not in weapon 2's row, so finding it afterwards proves that the
         // existing list was not rebuilt from the table.
         p.WeaponDict().at(2).attributeList = std::vector<kelvo::AttributeUpdateInfo>{{true, 99, 4, 6}};
         p.InitWeaponData();
       },
       [](Player& p) {
         // Weapons 7 and 39 are added as locked, so not every weapon is owned, and weapon 1 keeps
         // its Equipped state.
         EXPECT_EQ(p.WeaponDict().size(), 4u);  // 1, 2, 7, 39; 8 is not common
         EXPECT_EQ(p.WeaponDict().at(1).weaponBaseData.state, WeaponState::Equipped);
         EXPECT_EQ(p.WeaponDict().at(1).attributeList->size(), 2u);
         EXPECT_EQ(p.WeaponDict().at(2).attributeList->at(0).attributeID, 99);
         EXPECT_FALSE(p.IsOwnAllWeapon());
       }},
      {"attribute levels: missing ones are added, set and summed",
       [](Player& p) {
         p.InitWeaponData();
         // Reading has a side effect here: an attribute the list lacks is appended at level 0,
         // which gives the later write to 13 something to change.
         EXPECT_EQ(p.GetAttributeUpdateInfo(1, 13), 0);  // appended
         p.SetWeaponInfo(1, 12, 3);
         p.SetWeaponInfo(1, 13, 2);
         p.SetWeaponInfo(55, 12, 9);  // no entry: nothing
       },
       [](Player& p) {
         // The levels are 0 for attribute 11, 3 for 12 and 2 for 13, so the sum is 5.
         EXPECT_EQ(p.WeaponDict().at(1).attributeList->size(), 3u);
         EXPECT_EQ(p.GetAttributeUpdateInfo(1, 12), 3);
         EXPECT_EQ(p.GetWeaponAttributeSumLevel(1), 5);
         EXPECT_EQ(p.WeaponDict().at(1).attributeList->at(2).attributeType, -1);  // no WeaponProperty row 13
       }},
      {"a bow in use makes its type's entry", [](Player& p) { p.SetWeaponInUse(39); },
       [](Player& p) { EXPECT_EQ(p.GetWeaponInUse(20000), 39); }},
      {"a weapon without a Weapon row changes nothing",
       [](Player& p) {
         // Checked inside the action because the capture ends with it.
         testsupport::LogCapture log;
         p.SetWeaponInUse(555);
         EXPECT_TRUE(log.Contains(engine::LogType::Error, "555"));
       },
       [](Player& p) {
         EXPECT_EQ(p.saveManager.playerConfig.weaponsInUse,
                   (std::map<std::int32_t, std::int32_t>{{0, 1}, {2, 2}}));
       }},
      {"fresh common entries on request", [](Player& p) { p.CreatNewData(); },
       [](Player& p) {
         // Unlike InitWeaponData, this gives all common weapons the state CanEquipment, so they
         // count as owned, and weapon 1 loses its Equipped state.
         EXPECT_EQ(p.WeaponDict().size(), 4u);
         EXPECT_EQ(p.GetWeaponState(1), WeaponState::CanEquipment);
         EXPECT_TRUE(p.IsOwnAllWeapon());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs the new reference, since Restart destroys the player used by the case
    // before.
    Player& p = Restart();
    c.act(p);
    c.check(p);
  }
}

TEST_F(PlayerTest, AttributeInfoFollowsTheTalentValue) {
  testsupport::TableFixture tables = WeaponTables();
  Player& p = Player::Instance();
  auto a = p.GetAttributeInfo(11, 4);
  EXPECT_EQ(a.name, "101");
  // Ratio type 0 adds a fixed step per level: 5 + 3 * 4 = 17.
  EXPECT_EQ(a.value, 17);
  EXPECT_EQ(a.maxLevel, 10);
  EXPECT_EQ(a.type, 6);
  // Ratio type 1 grows by a percentage that compounds: 100 * 1.1 * 1.1 = 121, where plain addition
  // would give 120.
  EXPECT_EQ(p.GetAttributeInfo(12, 2).value, 121);
  // An unknown attribute gives type -1 and level 0, so the requested level 3 is not echoed back.
  auto none = p.GetAttributeInfo(999, 3);
  EXPECT_EQ(none.type, -1);
  EXPECT_EQ(none.value, 0);
  EXPECT_EQ(none.level, 0);
}

// The steps share one player and build on each other, so their order matters. A reset happens
// whenever the local date differs from the stored one, earlier or later, and brings the count back
// to 5.
TEST_F(PlayerTest, DailyCountersResetOnANewLocalDay) {
  struct Step {
    std::int64_t utcMs;
    int offsetMinutes;
    // As 0 means no change, a step can't set the counter to 0.
    std::uint8_t setTo;  // 0: leave
    std::int32_t day;
    std::uint8_t count;
  };
  constexpr std::int64_t jan1 = 1767225600000;  // 2026-01-01T00:00:00Z
  constexpr std::int64_t hour = 3600000;
  const Step steps[] = {
      {jan1 + 10 * hour, 0, 2, 20260101, 2},              // first reset, then used down to 2
      {jan1 + 23 * hour, 0, 0, 20260101, 2},              // same day: kept
      {jan1 + 23 * hour + hour / 2, 60, 0, 20260102, 5},  // 00:30 local the next day: reset
      {jan1 + 24 * hour + hour, 60, 1, 20260102, 1},      // same local day
      {jan1 - 2 * hour, 0, 0, 20251231, 5},               // the clock went back a day: a new date too
  };
  Player& p = Player::Instance();
  EXPECT_EQ(p.GetDayUseCount(Player::DayUseType::WeaponUpdateAD), 5);  // made with the allowance
  for (const Step& s : steps) {
    SCOPED_TRACE(s.day);
    engine::Clock::Set(s.utcMs);
    // The offset decides the date: 23:30 UTC plus 60 minutes is 00:30 on the next local day, so
    // the third step resets although the UTC date is unchanged.
    engine::Clock::SetLocalOffset(s.offsetMinutes);
    Player::ResetTodayData();
    if (s.setTo) p.SetDayUseCount(Player::DayUseType::WeaponUpdateAD, s.setTo);
    EXPECT_EQ(p.GetTimeDayInfo(), s.day);
    EXPECT_EQ(p.GetDayUseCount(Player::DayUseType::WeaponUpdateAD), s.count);
  }
  // The offset belongs to the shared clock, so it is put back for whatever runs next.
  engine::Clock::SetLocalOffset(0);
}

// Calibration always leaves two slots: an absent or short list is filled up with 0, a longer one
// is cut at the end, and values already in the first two slots stay.
TEST_F(PlayerTest, TimeStampCalibrationSizesTheSlots) {
  struct Case {
    std::optional<std::vector<std::int32_t>> before;
    std::vector<std::int32_t> after;
  };
  const Case cases[] = {{std::nullopt, {0, 0}},
                        {std::vector<std::int32_t>{42}, {42, 0}},
                        {std::vector<std::int32_t>{1, 2, 3}, {1, 2}},
                        {std::vector<std::int32_t>{4, 5}, {4, 5}}};
  for (const Case& c : cases) {
    Player& p = Restart();
    p.saveManager.playerConfig.timeStampArray = c.before;
    Player::DataCalibration();
    EXPECT_EQ(p.saveManager.playerConfig.timeStampArray, c.after);
  }
  // Still the player of the last case, with the stamps 4 and 5. Setting WeaponUpdateAD replaces
  // the 5 in the second slot, so RewardWeaponAD must still read 4 from the first.
  Player& p = Player::Instance();
  p.SetTimeStampData(Player::TimeStampType::WeaponUpdateAD, 1767225600);
  EXPECT_EQ(p.GetTimeStampData(Player::TimeStampType::WeaponUpdateAD), 1767225600);
  EXPECT_EQ(p.GetTimeStampData(Player::TimeStampType::RewardWeaponAD), 4);
}

TEST_F(PlayerTest, CountersOfRewardsTreasuresAndAds) {
  Player& p = Player::Instance();
  EXPECT_EQ(p.GetLevelRewardGainCount(4), 0);
  p.SetLevelRewardGainCount(4, 2);
  EXPECT_EQ(p.GetLevelRewardGainCount(4), 2);
  p.SetRewardWeaponData(30, 3);  // no entry yet: nothing
  // This read returns 0 and also creates the entry, which is why the same write that did nothing
  // before takes effect on the next line.
  EXPECT_EQ(p.GetRewardWeaponData(30), 0);
  p.SetRewardWeaponData(30, 3);
  EXPECT_EQ(p.GetRewardWeaponData(30), 3);
  p.SetTreasureState(7, 1);
  EXPECT_EQ(p.GetTreasureState(7), 1);
  // Guide levels are appended without a check for duplicates, so the same level twice gives two
  // elements.
  p.SetGuideInfo(2);
  p.SetGuideInfo(2);
  EXPECT_EQ(p.GetGuideLVs(), (std::vector<std::int32_t>{2, 2}));
  // The balance is not held at 0 and may go negative.
  p.SetDollars(-5, "refund");
  EXPECT_EQ(p.GetDollars(), -5);
  // Brings the player's values back to their defaults, the balance and the guide list among them.
  p.ClearInfo();
  EXPECT_EQ(p.GetDollars(), 0);
  EXPECT_TRUE(p.GetGuideLVs().empty());
}

TEST_F(PlayerTest, ARecordOfTheWrongShapeFallsBackAloneAndIsKeptAside) {
  Player& p = Player::Instance();
  p.SetDollars(30, "test");
  // Differs from the default of 0, so reading 9 later shows that the global record really came
  // from the file.
  p.SetMaxlevel(9);
  ASSERT_TRUE(p.SaveData());
  auto file = nlohmann::json::parse(ReadFile(SavePath()));
  // The largest value the field holds is 65535. The file is still valid JSON and only this record
  // fails to convert, so the fallback has to stop at the record.
  file["records"]["PlayerConfig"]["userNumber"] = 70000;  // past uint16
  WriteFile(SavePath(), file.dump());

  // Started before the restart, so that the one error logged while loading is caught.
  testsupport::LogCapture log;
  Player& again = Restart();
  EXPECT_EQ(again.GetDollars(), 0);   // the player record fell back to its defaults
  EXPECT_EQ(again.GetMaxlevel(), 9);  // the global record was kept
  EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Text();
  // The record set aside carries its key in the file name and still contains the refused number.
  EXPECT_NE(ReadFile(world.DataPath() / "VantoData.bin.PlayerConfig.bad").find("70000"), std::string::npos);
}

// A save whose integer-keyed maps hold many keys loads in time linear in their number, every
// key kept (processor time, best of two: the figure follows the work, not the machine's load).
TEST_F(PlayerTest, LargeIntegerKeyedMapsLoadInLinearTime) {
  // Writes a save with the given number of reward keys, loads it twice and returns the shorter
  // time in seconds.
  auto timeOf = [&](int keys) {
    const std::string path = (world.DataPath() / ("large_" + std::to_string(keys) + ".bin")).string();
    {
      kelvo::SaveManager save(path);
      save.playerConfig.isNoDefault = true;
      for (int level = 1; level <= keys; ++level) save.playerConfig.levelRewards[level] = level % 4;
      // A second map with a single large key, so the load also meets a key far beyond the map's
      // size.
      save.playerConfig.treasureStates[keys] = 5;
      EXPECT_TRUE(save.FileSync());
    }
    double best = 1e9;
    for (int run = 0; run < 2; ++run) {
      const std::clock_t start = std::clock();
      // The constructor does the loading, so it is the only work between the two clock readings.
      kelvo::SaveManager load(path);
      best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
      EXPECT_EQ(load.playerConfig.levelRewards.size(), static_cast<std::size_t>(keys));
      // Uses the key before the last because its value is not 0: 9999 % 4 and 79999 % 4 are both
      // 3. The last key stores 0, which indexing would also return for a lost key.
      EXPECT_EQ(load.playerConfig.levelRewards[keys - 1], (keys - 1) % 4);
      EXPECT_EQ(load.playerConfig.treasureStates[keys], 5);
    }
    return best;
  };
  // The limit is twice the linear growth plus a small allowance for timer noise. If the small load
  // takes 0.01 s, the limit is 0.21 s: linear loading needs about 0.08 s and passes, quadratic
  // about 0.64 s and fails.
  const double small = timeOf(10000), large = timeOf(80000);
  // Eight times the keys: about eight times the time when linear, sixty-four when quadratic.
  EXPECT_LT(large, 16 * small + 0.05) << small << " s for 10000 keys, " << large << " s for 80000";
}
