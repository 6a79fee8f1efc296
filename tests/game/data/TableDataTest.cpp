/*
 * Checks the table classes against files built in memory, from the declared field layout to the
 * behaviour of lookups. Most tests take bytes from the shared fixtures or from WriteFile and pass
 * them through Load, which reads the header and then fills a TableData. The results are compared
 * as row dumps, written bytes, error texts or row addresses. Lookups return pointers into the row
 * lists, so several tests compare addresses to prove that the index and the rows still belong
 * together after loading, adding and refusing rows.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "TableFixtures.h"
#include "game/data/TableData.h"

using tabletest::BodyBuilder;
using tabletest::Bytes;

namespace {

// Keeps each logged line with its level in order of arrival, so a test can compare the whole log
// at once. The test holds it by shared pointer alongside the logger and reads it afterwards.
struct Recorder : tabtoy::LogTarget {
  std::vector<std::pair<tabtoy::LogLevel, std::string>> lines;
  void WriteLog(tabtoy::LogLevel level, const std::string& text) override { lines.emplace_back(level, text); }
};

// The header has to be read first, because Deserialize continues with the same reader from where
// the header ended. A bad header is reported as "header"; later failures carry the text that
// Deserialize sets.
bool Load(const Bytes& file, kelvo::TableData& tables, std::string& error) {
  tabtoy::DataReader reader(file);
  if (reader.ReadHeader(kelvo::TableData::GetBuildID()) != tabtoy::FileState::OK) {
    error = "header";
    return false;
  }
  return kelvo::TableData::Deserialize(tables, reader, error);
}

// "name:tag" of every declared field, lists marked with "*".
template <class Row>
std::string Layout() {
  std::string out;
  for (const auto& f : tabtoy::DescribeFields<Row>()) {
    // Eight hex digits and the terminator need nine bytes, so the buffer has room to spare.
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08X", static_cast<unsigned>(f.tag));
    out += std::string(out.empty() ? "" : " ") + f.name + ":" + tag + (f.isList ? "*" : "");
  }
  return out;
}

}  // namespace

// The expected texts hold names, order, tags and list marks together, so renaming, moving or
// retyping a field breaks the comparison. In a tag the low half is the field's position counted
// from 0, and the high half goes with its type: ID is 00010000, and a string in second place is
// 00060001. A new field at the end therefore extends the text, while one in the middle also shifts
// the tags after it.
TEST(TableData, RowLayoutsMatchTheFileFormat) {
  // Field order and tags are what other files rely on; spot the whole layout of the records
  // whose order is easy to get wrong, and the first and last tags of the rest.
  EXPECT_EQ(
      Layout<kelvo::ChallengeDataDefine>(),
      "ID:00010000 FieldID:00010001 DecStaminaCnt:00010002 ConstraintType:00010003 ConstraintValue:00010004 "
      "Condition:00010005* Reward_ID_1:00010006");
  EXPECT_EQ(Layout<kelvo::FieldDataDefine>(),
            "ID:00010000 RoundFactorGroupID:00010001 FieldShapeID:00010002 DefaultPlayerPos:00010003* "
            "Mark:00060004");
  EXPECT_EQ(
      Layout<kelvo::FieldShapeDataDefine>(),
      "ID:00010000 ResourceName:00060001 EnvSoundName:00060002 EnvParticleName:00060003 AttendAnim:00060004* "
      "LoadMethod:00010005");
  EXPECT_EQ(Layout<kelvo::GameConfigDefine>(),
            "id:00010000 CrosshairPosition:00050001* CrosshairRotation:00050002* CrosshairScale:00050003* "
            "CameraHorizontalFreeRange:00050004* CameraVerticalFreeRange:00050005* "
            "HumanHorizontalFreeArea:00050006* "
            "HumanVerticalFreeArea:00050007* EyeCamReadyFOV:00050008 EyeCamReadyPosZ:00050009 "
            "HumanRotRatio:0005000A* "
            "BulletFlyRatio:0005000B ShootingPreparationSpeed:0005000C ShootingFocusDelay:0005000D "
            "ShootingFocusDuration:0005000E ShotgunShrapnels:0001000F ShotgunRange:00050010 "
            "ShotgunSensitivity:00050011 CsGunSensitivity:00050012");
  EXPECT_EQ(
      Layout<kelvo::LevelDefine>(),
      "ID:00010000 coinsStar1:00010001 coinsStar2:00010002 coinsStar3:00010003 coinsBullet:00010004 "
      "coinsCombo:00010005 fittedWeapon:00010006 roundTargetIds:00060007 timeTargetPrice:00060008 "
      "rewardedItems:00060009 crownPower:0001000A posX:0005000B posY:0005000C posZ:0005000D rotX:0005000E "
      "rotY:0005000F rotZ:00050010 gameType:00010011 realID:00010012 offsetX:00050013 offsetY:00050014 "
      "offsetZ:00050015 attendAnims:00060016* fov:00010017 shadowPlane:00050018 windMin:00050019 "
      "windMax:0005001A windChange:0001001B dungonCondition:0001001C dungonBattleRewards:0006001D* "
      "rankTargetScore:0001001E openRigiBody:0006001F* moveRigiBody:00060020* AttributeTypeData:00010021* "
      "AttributeValueData:00010022*");
  EXPECT_EQ(Layout<kelvo::RewardDatasDefine>(),
            "ID:00010000 RewardID:00010001 Name:00060002 RewardType:00010003 RewardCount:00010004 "
            "RewardIcon:00060005 RewardWeights:00010006");
  EXPECT_EQ(Layout<kelvo::SoundDefine>(), "ID:00010000 name:00060001 vol:00010002");
  EXPECT_EQ(Layout<kelvo::TargetDataDefine>(),
            "ID:00010000 ResourceName:00060001 Life:00010002 CtrlAniFileName:00060003 Attrib:00010004 "
            "CtrlAniStartDelay:00050005 Child:00060006 cNode:00060007 Material:00010008 Hit:00060009 "
            "Death:0006000A CtrlAniSpeed:0005000B Scale:0005000C DieRule:0001000D ReID:0001000E "
            "TargetPos:0005000F* TargetRot:00050010*");
  EXPECT_EQ(Layout<kelvo::TargetGroupDefine>(), "ID:00010000 GroupID:00010001 TargetID:00010002");
  EXPECT_EQ(
      Layout<kelvo::WeaponDefine>(),
      "id:00010000 originalId:00010001 name:00060002 price:00010003 srcName:00060004 skin:00060005 "
      "shootingPreparationRatio:00050006 bulletFlySpeed:00050007 eyeCamReadyFOV:00050008 "
      "eyeCamReadyPosZ:00050009 scopeFOV:0005000A isCommon:0001000B grade:0001000C unlockLevel:0001000D "
      "displayPrepareSpeed:0005000E displayBulletSpeed:0001000F displayScopeFOV:00010010 weaponType:00010011 "
      "currentcyType:00010012 clipCapcity:00010013 orderNum:00010014 rewardFragmentCount:00010015 "
      "maxFragmentCount:00010016 properties:00010017* attack:00010018 speed:00050019 clip:0001001A "
      "reload:0005001B bulletLimit:0001001C restoreSpeed:0005001D");
  EXPECT_EQ(Layout<kelvo::WeaponPartDefine>(),
            "id:00010000 weaponID:00010001 partType:00010002 muzzlePos:00050003* equipLevel:00010004 "
            "gameObjectName:00060005");
  EXPECT_EQ(
      Layout<kelvo::WeaponPropertyDefine>(),
      "ID:00010000 propertyName:00060001 propertyInfo:00060002 propertyType:00010003 baseValue:00010004 "
      "ratioType:00010005 increaseParam:00010006 cost:00010007 costRatioType:00010008 costRatio:00010009 "
      "costMoneyType:0001000A maxLevel:0001000B AwardWeaponID:0001000C attributeType:0001000D");
  const auto lang = tabtoy::DescribeFields<kelvo::LanguageDefine>();
  // Fatal on purpose: the checks below index up to 27 and would run past the end of a shorter
  // list.
  ASSERT_EQ(lang.size(), 28u);
  EXPECT_STREQ(lang[2].name, "en");
  EXPECT_EQ(lang[2].tag, 0x00060002);
  EXPECT_STREQ(lang[27].name, "vi");
  // 0x1B is 27, the same as the position in the list.
  EXPECT_EQ(lang[27].tag, 0x0006001B);
}

// Fills each table with three rows of generated values, writes them as a file, loads that file
// into a second object and compares the two row by row.
TEST(TableData, RoundTripOfAllTablesFieldByField) {
  kelvo::TableData source;
  tabletest::FillAllTables(source, 3);
  const Bytes file = source.WriteFile();
  kelvo::TableData loaded;
  std::string error;
  ASSERT_TRUE(Load(file, loaded, error)) << error;
  int tablesCompared = 0;
  source.ForEachTable([&](const auto& rows, const auto&) {
    using Row = typename std::remove_cvref_t<decltype(rows)>::value_type;
    SCOPED_TRACE(Row::TableName);
    // Finds the table with the same row type in the loaded object. The inner visit sees tables of
    // every type, and the if constexpr is needed because the assignment compiles just for the
    // matching one.
    const kelvo::RowList<Row>* back = nullptr;
    loaded.ForEachTable([&](const auto& other, const auto&) {
      if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(other)>::value_type, Row>)
        back = &other;
    });
    ASSERT_NE(back, nullptr);
    // Sizes must match before the loop, which indexes the loaded list by the source's positions.
    ASSERT_EQ(back->size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(tabletest::Dump((*back)[i]), tabletest::Dump(rows[i]));
    ++tablesCompared;
  });
  // Guards against a pass in which tables were skipped; a newly added table has to raise this
  // number.
  EXPECT_EQ(tablesCompared, 13);
  // Indexes point at the loaded rows.
  EXPECT_EQ(loaded.GetLevelByID(loaded.Level[1].ID), &loaded.Level[1]);
  // Comparing addresses, not contents, shows that the index refers to the rows of this object and
  // not to copies.
  EXPECT_EQ(loaded.GetWeaponPropertyByID(loaded.WeaponProperty[2].ID), &loaded.WeaponProperty[2]);
}

// Rows carry their table index, so a file may mix tables freely. Here 5 is Level, 7 is Sound and
// 10 is Weapon. The same four rows are loaded once grouped and once mixed, and must end up the
// same.
TEST(TableData, InterleavedTablesLoadLikeGroupedOnes) {
  const Bytes level1 = BodyBuilder().I32(0x00010000).I32(1).Take();
  const Bytes level2 = BodyBuilder().I32(0x00010000).I32(2).Take();
  // A row body is a run of tag and value pairs: first the id under 00010000, then the name under
  // 00060001.
  const Bytes sound3 = BodyBuilder().I32(0x00010000).I32(3).I32(0x00060001).Str("BGM_LOBBY").Take();
  const Bytes weapon9 = BodyBuilder().I32(0x00010000).I32(9).Take();
  kelvo::TableData grouped, interleaved;
  std::string error;
  ASSERT_TRUE(Load(
      tabletest::MakeFile(BodyBuilder().Row(5, level1).Row(5, level2).Row(7, sound3).Row(10, weapon9).Take()),
      grouped, error));
  ASSERT_TRUE(Load(
      tabletest::MakeFile(BodyBuilder().Row(10, weapon9).Row(5, level1).Row(7, sound3).Row(5, level2).Take()),
      interleaved, error));
  // Equal bytes mean that the order in which tables appear in a file leaves no trace in the loaded
  // data.
  EXPECT_EQ(interleaved.WriteBody(), grouped.WriteBody());
  ASSERT_EQ(interleaved.Level.size(), 2u);
  // Within one table the file's order is kept, even with rows of other tables in between.
  EXPECT_EQ(interleaved.Level[0].ID, 1);
  EXPECT_EQ(interleaved.Level[1].ID, 2);
  EXPECT_EQ(interleaved.GetSoundByID(3)->name, "BGM_LOBBY");
}

TEST(TableData, DuplicateIdFailsTheLoadNamingTableAndId) {
  const Bytes row = BodyBuilder().I32(0x00010000).I32(12).Take();
  kelvo::TableData tables;
  std::string error;
  // Id 12 occurs twice in table 5 and once in table 0. Ids need to be unique within their own
  // table, so the error has to name Level, where the second occurrence clashes.
  EXPECT_FALSE(
      Load(tabletest::MakeFile(BodyBuilder().Row(5, row).Row(0, row).Row(5, row).Take()), tables, error));
  EXPECT_EQ(error, "duplicate id 12 in table Level");
}

// Covers the three outcomes of a lookup: a row that exists, the caller's default for a missing id,
// and null with an error line when there is no default.
TEST(TableData, LookupsGiveRowDefaultOrNullWithOneLoggedLine) {
  kelvo::TableData tables;
  kelvo::LevelDefine level;
  level.ID = 4;
  kelvo::WeaponDefine weapon;
  weapon.id = 2;
  ASSERT_TRUE(tables.AddRow(level));
  ASSERT_TRUE(tables.AddRow(weapon));
  auto recorder = std::make_shared<Recorder>();
  tables.TableLogger.AddTarget(recorder);

  EXPECT_EQ(tables.GetLevelByID(4), &tables.Level[0]);
  kelvo::LevelDefine fallback;
  EXPECT_EQ(tables.GetLevelByID(99, &fallback), &fallback);
  // Checked before the misses below, to show that neither a hit nor a miss with a default writes
  // to the log.
  EXPECT_TRUE(recorder->lines.empty());

  EXPECT_EQ(tables.GetLevelByID(99), nullptr);
  EXPECT_EQ(tables.GetWeaponByid(5), nullptr);
  EXPECT_EQ(tables.GetTargetGroupByID(1), nullptr);  // an empty table
  EXPECT_EQ(tables.GetGameConfigByid(1), nullptr);
  using L = tabtoy::LogLevel;
  // Each line names the getter and the key as its table spells it, which is why some say "ID" and
  // others "id". The whole list is compared, so an extra or repeated line fails as well.
  const std::vector<std::pair<L, std::string>> expected = {
      {L::Error, "GetLevelByID failed, ID: 99"},
      {L::Error, "GetWeaponByid failed, id: 5"},
      {L::Error, "GetTargetGroupByID failed, ID: 1"},
      {L::Error, "GetGameConfigByid failed, id: 1"},
  };
  EXPECT_EQ(recorder->lines, expected);

  tables.Clear();
  EXPECT_TRUE(tables.Level.empty());
  // Weapon 2 was added above, so finding it here would mean that Clear emptied the rows but left
  // the index pointing at them.
  EXPECT_EQ(tables.GetWeaponByid(2), nullptr);
}

// The index holds addresses of rows, and a growing list moves its rows. Adding must therefore
// leave each entry pointing at the new place, and a refused batch must change nothing.
TEST(TableData, AddingRowsAfterALoadKeepsLookupsValid) {
  kelvo::TableData source;
  tabletest::FillAllTables(source, 2);
  kelvo::TableData tables;
  std::string error;
  ASSERT_TRUE(Load(source.WriteFile(), tables, error)) << error;
  const std::int32_t firstId = tables.Level[0].ID;
  // A copy, not a reference, because the row it comes from may move when the list grows.
  const std::string firstRounds = tables.Level[0].roundTargetIds;

  // Enough rows to move the list; every index entry must follow it.
  std::vector<kelvo::LevelDefine> more(200);
  // Ids run from 50000 to 50199, far above the generated ids of the two loaded rows, so the batch
  // has no clash.
  for (std::size_t i = 0; i < more.size(); ++i) more[i].ID = 50000 + static_cast<std::int32_t>(i);
  ASSERT_TRUE(tables.AddRows(more));
  // Two loaded rows plus 200 added ones.
  ASSERT_EQ(tables.Level.size(), 202u);
  EXPECT_EQ(tables._LevelByID.size(), 202u);
  for (std::size_t i = 0; i < tables.Level.size(); ++i)
    EXPECT_EQ(tables.GetLevelByID(tables.Level[i].ID), &tables.Level[i]);
  EXPECT_EQ(tables.GetLevelByID(firstId)->roundTargetIds, firstRounds);

  // A clash adds nothing and leaves the table indexed as before.
  kelvo::LevelDefine clash;
  clash.ID = 50007;
  // The clashing row is second in the batch, so the unchanged size below shows that the row ahead
  // of it was not kept either.
  ASSERT_FALSE(tables.AddRows(std::vector<kelvo::LevelDefine>{kelvo::LevelDefine{}, clash}, &error));
  EXPECT_EQ(error, "duplicate id 50007 in table Level");
  EXPECT_EQ(tables.Level.size(), 202u);
  EXPECT_EQ(tables.GetLevelByID(firstId)->roundTargetIds, firstRounds);
  // 50199 was the last id added, so it must still be the last row once the batch has been refused.
  EXPECT_EQ(tables.GetLevelByID(50199), &tables.Level.back());
}
