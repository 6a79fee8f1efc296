/*
 * Checks that GamePredata copies its presets from the GameConfig row with id 1, turning number
 * lists into vectors and Min/Max ranges. InitData either fills everything and returns true, or
 * logs one error, returns false and leaves the object untouched. It is tried both with tables
 * passed in and, through the shared instance, with the tables a fixture has loaded.
 */
#include <gtest/gtest.h>

#include "game/data/GamePredata.h"
#include "game/data/TableData.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/GameRunScope.h"

namespace {

// A row that InitData accepts, with lists of full length. Most ranges are uneven, such as -12 to
// 14, so that swapped ends or a mixed-up field would show. Tests change single fields to get their
// refused cases.
kelvo::GameConfigDefine FullRow() {
  kelvo::GameConfigDefine row;
  row.id = 1;
  row.CrosshairPosition = {1, 2, 3};
  row.CrosshairRotation = {10, 20, 30};
  row.CrosshairScale = {0.5f, 0.6f, 0.7f};
  row.CameraHorizontalFreeRange = {-25, 25};
  row.CameraVerticalFreeRange = {-12, 14};
  row.HumanHorizontalFreeArea = {-35, 36};
  row.HumanVerticalFreeArea = {-18, 19};
  row.EyeCamReadyFOV = 40;
  row.EyeCamReadyPosZ = 0.25f;
  row.HumanRotRatio = {0.12f, 0.1f};
  row.BulletFlyRatio = 2;
  row.ShootingPreparationSpeed = 3;
  row.ShootingFocusDelay = 0.2f;
  row.ShootingFocusDuration = 0.45f;
  row.ShotgunShrapnels = 9;
  row.ShotgunRange = 40;
  row.ShotgunSensitivity = 0.55f;
  row.CsGunSensitivity = 0.65f;
  return row;
}

}  // namespace

TEST(GamePredata, FillsPresetsFromGameConfigRowOne) {
  kelvo::TableData tables;
  kelvo::GameConfigDefine second = FullRow();
  second.id = 2;
  // If the values came from row 2, the count below would be 99 instead of 9.
  second.ShotgunShrapnels = 99;
  ASSERT_TRUE(tables.AddRows(std::vector<kelvo::GameConfigDefine>{FullRow(), second}));
  GamePredata p;
  ASSERT_TRUE(p.InitData(tables));
  EXPECT_EQ(p.CrosshairTrans.position, glm::vec3(1, 2, 3));
  EXPECT_EQ(p.CrosshairTrans.rotation, glm::vec3(10, 20, 30));
  EXPECT_EQ(p.CrosshairTrans.scale, glm::vec3(0.5f, 0.6f, 0.7f));
  EXPECT_EQ(p.CameraHorizontalFreeRange.Min, -25);
  EXPECT_EQ(p.CameraHorizontalFreeRange.Max, 25);
  EXPECT_EQ(p.CameraVerticalFreeRange.Max, 14);
  EXPECT_EQ(p.HumanHorizontalFreeArea.Max, 36);
  EXPECT_EQ(p.HumanVerticalFreeArea.Min, -18);
  EXPECT_EQ(p.HumanRotRatio, glm::vec2(0.12f, 0.1f));
  EXPECT_EQ(p.ShotgunShrapnels, 9);
  EXPECT_EQ(p.CsGunSensitivity, 0.65f);
  // The scope limits are not filled from the row and keep their zero defaults.
  EXPECT_EQ(p.ScopeFOVMax, 0.0f);
  EXPECT_EQ(p.ScopeFOVMin, 0.0f);
}

TEST(GamePredata, MissingRowOrShortListsRefuseWithOneError) {
  testsupport::LogCapture log;
  struct Case {
    const char* name;
    bool hasRow;
    std::vector<float> crosshair;
    std::vector<float> ratio;
  };
  const Case cases[] = {
      {"no row 1", false, {1, 2, 3}, {1, 1}},
      {"two crosshair values", true, {1, 2}, {1, 1}},
      {"one rotation ratio", true, {1, 2, 3}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One capture serves all cases, so errors from the previous case would otherwise be counted
    // again.
    log.Clear();
    kelvo::TableData tables;
    kelvo::GameConfigDefine row = FullRow();
    // The table then still holds a row, but under id 2, which shows that the lookup goes by id and
    // not by position.
    if (!c.hasRow) row.id = 2;
    row.CrosshairPosition = c.crosshair;
    row.HumanRotRatio = c.ratio;
    ASSERT_TRUE(tables.AddRow(std::move(row)));
    GamePredata p;
    // A marker that differs from the row's 9, so a fill that began before the lists were checked
    // would overwrite it and be noticed.
    p.ShotgunShrapnels = -7;
    EXPECT_FALSE(p.InitData(tables));
    EXPECT_EQ(p.ShotgunShrapnels, -7) << "nothing changed";
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Text();
    // Together with the total above, this shows that the single error is the one naming
    // GamePredata.
    EXPECT_EQ(log.Count(engine::LogType::Error, "GamePredata"), 1);
  }
}

TEST(GamePredata, InstanceFillsFromTheLoadedTables) {
  testsupport::GameRunScope run;
  testsupport::LogCapture log;
  {
    // The inner scope ends this empty fixture before the next one loads its tables.
    testsupport::TableFixture none({});
    EXPECT_FALSE(GamePredata::Instance().InitData()) << "no GameConfig row 1";
  }
  // Single values such as ShotgunShrapnels are left out on purpose: the fill needs the row and its
  // lists, and still succeeds without them.
  testsupport::TableFixture tables({{"GameConfig", R"([{"id": 1, "CrosshairPosition": [0, 0, 0.6],
      "CrosshairRotation": [0, 0, 0], "CrosshairScale": [1, 1, 1], "CameraHorizontalFreeRange": [-25, 25],
      "CameraVerticalFreeRange": [-12, 12], "HumanHorizontalFreeArea": [-35, 35],
      "HumanVerticalFreeArea": [-18, 18], "HumanRotRatio": [0.12, 0.1], "ShotgunRange": 40}])"}});
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  ASSERT_TRUE(GamePredata::Instance().InitData());
  EXPECT_EQ(GamePredata::Instance().ShotgunRange, 40.0f);
  // The third number of CrosshairPosition, 0.6, ends up in z.
  EXPECT_EQ(GamePredata::Instance().CrosshairTrans.position.z, 0.6f);
}
