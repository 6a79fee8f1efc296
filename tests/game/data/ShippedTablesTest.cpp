// The shipped table file: it loads, every table has rows, and the rows make sense for play.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "game/data/DataManager.h"
#include "game/data/GamePredata.h"
#include "game/data/PlayerConfig.h"

namespace {

// Pieces between neighbouring separators are kept even when empty, so "a||b" gives three of them.
// Empty text gives no pieces at all, which lets a caller tell an unfilled field from a filled one
// by asking whether the result is empty.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string piece;
  std::istringstream in(text);
  while (std::getline(in, piece, sep)) out.push_back(piece);
  // getline stops without yielding the empty piece after a final separator, so it is added here:
  // "1|" becomes "1" and "", and a stray separator shows up in the piece counts.
  if (!text.empty() && text.back() == sep) out.emplace_back();
  return out;
}

// Loads the built table file once for the whole suite and shares it through a static pointer. The
// tests read from it and must not change it, since a change would leak into whichever test runs
// next. Each test first asserts that the pointer is set, because a file that cannot be opened ends
// the setup before anything is assigned.
class ShippedTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(BOLTMERE_CONTENT_DIR "/ReadWritePath/Config/TableData.bin", std::ios::binary);
    ASSERT_TRUE(in) << "the content build did not write TableData.bin";
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    kelvo::TableLoadResult result;
    // Ownership passes to the raw static pointer before the result is checked, so the teardown
    // frees whatever came back even when the next assertion fails.
    tables_ = DataManager::Stream2Config(bytes, &result).release();
    ASSERT_TRUE(result.Ok()) << result.message;
  }
  static void TearDownTestSuite() {
    delete tables_;
    // Cleared so that a later setup in the same process that fails early leaves null, not a
    // dangling pointer.
    tables_ = nullptr;
  }
  static kelvo::TableData* tables_;
};

kelvo::TableData* ShippedTables::tables_ = nullptr;

}  // namespace

TEST_F(ShippedTables, LoadWithEveryTableNonEmpty) {
  ASSERT_NE(tables_, nullptr);
  tables_->ForEachTable([](const auto& rows, const auto& index) {
    using Row = typename std::remove_cvref_t<decltype(rows)>::value_type;
    EXPECT_FALSE(rows.empty()) << Row::TableName;
    // An index of the same size as the row list means that no two rows share an id.
    EXPECT_EQ(index.size(), rows.size()) << Row::TableName;
  });
  GamePredata presets;
  ASSERT_TRUE(presets.InitData(*tables_));
  EXPECT_LT(presets.CameraHorizontalFreeRange.Min, presets.CameraHorizontalFreeRange.Max);
}

// Walks levels 1 to 30 and follows their ids into the challenge, field, shape, group and target
// tables. A missing row that later steps dereference is a fatal assertion and ends the test. The
// flags declared before the loop gather what kinds of level were met and are judged together after
// it.
TEST_F(ShippedTables, LevelsAreCompleteAndPlayable) {
  ASSERT_NE(tables_, nullptr);
  auto& t = *tables_;
  const float shotgunRange = t.GetGameConfigByid(1)->ShotgunRange;
  std::set<int> weaponsSeen;
  bool crown = false, timed = false, oneRound = false, severalRounds = false, wind = false;
  for (int id = 1; id <= 30; ++id) {
    SCOPED_TRACE("level " + std::to_string(id));
    kelvo::LevelDefine* level = t.GetLevelByID(id);
    kelvo::ChallengeDataDefine* challenge = t.GetChallengeDataByID(id);
    kelvo::FieldDataDefine* field = t.GetFieldDataByID(id);
    ASSERT_TRUE(level && challenge && field);
    ASSERT_NE(t.GetFieldShapeDataByID(field->FieldShapeID), nullptr);
    // RoundFactorGroupID is used in two ways: as the id of the level whose round list is read, and
    // as the GroupID that selects rows of TargetGroup below.
    kelvo::LevelDefine* roundsLevel = t.GetLevelByID(field->RoundFactorGroupID);
    ASSERT_NE(roundsLevel, nullptr);
    weaponsSeen.insert(level->fittedWeapon);
    wind = wind || level->windMax > 0;

    // Rounds name this level's group rows, whose targets exist and lie within reach.
    std::map<int, int> groupTarget;
    for (const auto& g : t.TargetGroup)
      if (g.GroupID == field->RoundFactorGroupID) groupTarget[g.ID] = g.TargetID;
    // Rounds are parted by '|' and the group rows within a round by '&', so "1&2|3" is two rounds,
    // the first naming rows 1 and 2.
    const auto rounds = Split(roundsLevel->roundTargetIds, '|');
    ASSERT_FALSE(rounds.empty());
    (rounds.size() == 1 ? oneRound : severalRounds) = true;
    std::size_t named = 0;
    int realTargets = 0;
    for (const auto& round : rounds) {
      for (const auto& piece : Split(round, '&')) {
        const int rowId = std::stoi(piece);
        // Must come before the lookup by operator[], which would quietly insert target 0 for an
        // unknown row.
        ASSERT_TRUE(groupTarget.count(rowId)) << piece;
        const kelvo::TargetDataDefine* target = t.GetTargetDataByID(groupTarget[rowId]);
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(target->TargetPos.size(), 3u);
        // The distance adds the level's position and offset to the target's own z. With 10, 2 and
        // 20 it is 32, which lies within the limits of 5 and 100.
        const float z = level->posZ + level->offsetZ + target->TargetPos[2];
        EXPECT_GT(z, 5.0f);
        EXPECT_LE(z, level->fittedWeapon == 2 ? shotgunRange : 100.0f);
        if (target->DieRule != 0) {
          EXPECT_NE(t.GetTargetDataByID(target->ReID), nullptr);
        }
        // Both an empty text and the word "none" stand for no children; anything else is a list of
        // target ids joined by '#'.
        if (!target->Child.empty() && target->Child != "none") {
          for (const auto& c : Split(target->Child, '#'))
            EXPECT_NE(t.GetTargetDataByID(std::stoi(c)), nullptr);
        }
        ++named;
        ++realTargets;
      }
    }
    EXPECT_EQ(named, groupTarget.size()) << "every group row of the level is in a round";

    // Thresholds ascend and are reachable: at most 10 points a hit, every target hit by every shot.
    const auto& c = challenge->Condition;
    ASSERT_GE(c.size(), 3u);
    for (std::size_t i = 1; i < c.size(); ++i) EXPECT_LT(c[i - 1], c[i]);
    if (challenge->ConstraintType == 2) {
      // The two sides must agree: level 3 may not have four thresholds, and level 4 must.
      EXPECT_EQ(c.size() == 4, id > 3) << "crown thresholds from level 4";
    }
    crown = crown || c.size() == 4;
    if (challenge->ConstraintType == 2) {
      const int shots = challenge->ConstraintValue;
      // Weapon type 2 is credited with one hit per target however many shots there are, other
      // types with a hit on each target by each shot. For 3 targets and 5 shots the bounds are 30
      // and 150.
      const int best = level->fittedWeapon == 2 ? realTargets * 10 : shots * realTargets * 10;
      EXPECT_GT(shots, 0);
      EXPECT_LE(c.back(), best);
    } else {
      ASSERT_EQ(challenge->ConstraintType, 1);
      timed = true;
      EXPECT_GE(challenge->ConstraintValue, 10) << "seconds";
      EXPECT_EQ(level->fittedWeapon, 2) << "only shotgun hits pay on timed levels";
      // Items are parted by '|' and have three parts joined by ':', so "12:1:5" needs target 12 to
      // exist and 5 to be positive. The middle part has to be present but its value is not
      // checked.
      for (const auto& item : Split(level->timeTargetPrice, '|')) {
        const auto parts = Split(item, ':');
        ASSERT_EQ(parts.size(), 3u) << item;
        EXPECT_NE(t.GetTargetDataByID(std::stoi(parts[0])), nullptr) << item;
        EXPECT_GT(std::stoi(parts[2]), 0);
      }
    }
    // Prop links: "<acting target>&<target>;<target>", all of them rows of the target table.
    for (const auto* list : {&level->openRigiBody, &level->moveRigiBody}) {
      for (const auto& link : *list) {
        // For example, "5&6;7" splits into "5" and "6;7", and targets 5, 6 and 7 must all exist.
        const auto sides = Split(link, '&');
        ASSERT_EQ(sides.size(), 2u) << link;
        EXPECT_NE(t.GetTargetDataByID(std::stoi(sides[0])), nullptr) << link;
        for (const auto& id : Split(sides[1], ';')) EXPECT_NE(t.GetTargetDataByID(std::stoi(id)), nullptr) << link;
      }
    }
    EXPECT_GT(level->coinsStar1, 0);
    EXPECT_GT(level->fov, 0);
  }
  // No bow level yet: a fresh save owns no bow, and nothing hands one out on the road.
  EXPECT_EQ(weaponsSeen, (std::set<int>{0, 2}));
  // One level of each kind somewhere on the road is enough to set its flag.
  EXPECT_TRUE(crown && timed && oneRound && severalRounds && wind);
}

// Every level of the road is played with a weapon type that a fresh save already holds.
TEST_F(ShippedTables, EveryLevelFitsAWeaponOfAFreshSave) {
  ASSERT_NE(tables_, nullptr);
  const kelvo::PlayerConfig fresh = kelvo::PlayerConfig::DefaultValue();
  for (const auto& level : tables_->Level) {
    SCOPED_TRACE("level " + std::to_string(level.ID));
    // Two steps: the level's weapon type leads to the weapon in use for that type, and that weapon
    // must also be among the save's owned entries.
    const auto inUse = fresh.weaponsInUse.find(level.fittedWeapon);
    ASSERT_NE(inUse, fresh.weaponsInUse.end()) << "weapon type " << level.fittedWeapon;
    EXPECT_TRUE(fresh.weaponInfoDic.count(inUse->second));
  }
}

TEST_F(ShippedTables, WeaponsSoundsAndTexts) {
  ASSERT_NE(tables_, nullptr);
  auto& t = *tables_;
  for (int id : {1, 2, 7, 11, 14, 16, 17, 21, 22, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 37, 38, 39}) {
    SCOPED_TRACE("weapon " + std::to_string(id));
    const kelvo::WeaponDefine* w = t.GetWeaponByid(id);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->srcName.empty());
    EXPECT_GT(w->clipCapcity, 0);
    EXPECT_FALSE(w->properties.empty());
    for (int p : w->properties) {
      const kelvo::WeaponPropertyDefine* prop = t.GetWeaponPropertyByID(p);
      ASSERT_NE(prop, nullptr);
      // propertyName holds the id of a language row written as text, hence the conversion before
      // the lookup.
      const kelvo::LanguageDefine* name = t.GetLanguageByid(std::stoi(prop->propertyName));
      ASSERT_NE(name, nullptr);
      EXPECT_FALSE(name->en.empty());
      // Zero or less means that the property awards no weapon.
      if (prop->AwardWeaponID > 0) {
        EXPECT_NE(t.GetWeaponByid(prop->AwardWeaponID), nullptr);
      }
    }
  }
  EXPECT_EQ(t.GetWeaponByid(1)->weaponType, 0);
  EXPECT_EQ(t.GetWeaponByid(2)->weaponType, 2);
  for (const auto& part : t.WeaponPart) EXPECT_NE(t.GetWeaponByid(part.weaponID), nullptr) << part.id;

  for (int id = 1; id <= 207; ++id) {
    const kelvo::SoundDefine* s = t.GetSoundByID(id);
    ASSERT_NE(s, nullptr) << id;
    EXPECT_FALSE(s->name.empty());
    EXPECT_GT(s->vol, 0);
  }
  // Spot checks at both ends and in between, so that names shifted against their ids are noticed
  // even though each row exists.
  const std::pair<int, const char*> named[] = {{3, "BGM_LOBBY"}, {69, "UI_BUTTON"},    {99, "VO_1"},
                                               {114, "VO_16"},   {163, "AMB_FACTORY"}, {207, "AMB_DUST"}};
  for (const auto& [id, name] : named) EXPECT_EQ(t.GetSoundByID(id)->name, name);

  for (int id : {5, 10000, 10001, 10002, 50001, 60004, 71000}) {
    const kelvo::LanguageDefine* text = t.GetLanguageByid(id);
    ASSERT_NE(text, nullptr) << id;
    EXPECT_FALSE(text->en.empty()) << id;
  }
  EXPECT_EQ(t.GetLanguageByid(50001)->en, "Stage");
  // The text must keep its "{0}" placeholder.
  EXPECT_NE(t.GetLanguageByid(60004)->en.find("{0}"), std::string::npos);
}
