// The level-authoring harness: it waits for the start-up, then loads its challenge's field
// through the authoring load, which re-uses a kept field instead of loading it again; the
// distance signs of a range.
#include <gtest/gtest.h>

#include "LevelFlowWorld.h"
#include "game/battle_ui/EditorBattleLevelProxy.h"
#include "game/battle_ui/LevelBattleFieldLoader.h"
#include "game/core/Startup/Core.h"
#include "game/data/DataCore.h"

using levelflowtest::LevelFlowWorld;

namespace {
// Checks that the level harness stays idle until start-up has finished, then brings up a field and
// a shooting scene, and that a later harness gets a new scene on the same field. A second test
// covers the distance signs and the UI root from the field loader. The start-up phase is global
// state, so this guard restores it in its destructor, even when a failed ASSERT leaves the test
// early.
struct PhaseGuard {
  KTCore::Core::Init_Phase saved = KTCore::Core::phase();
  ~PhaseGuard() { KTCore::Core::phase() = saved; }
};
}  // namespace

TEST(EditorBattleLevelProxy, WaitsForStartUpThenLoadsOnceAndReusesTheKeptField) {
  LevelFlowWorld w(false);
  // Has to come before the phase is overwritten, or the overwritten value would be the one
  // restored.
  PhaseGuard guard;
  KTCore::Core::phase() = KTCore::Core::Init_Phase::phase_default;
  auto* proxy = w.world.CreateWith<kelvo::EditorBattleLevelProxy>("Harness");
  proxy->targetChallengeId = 1;
  w.world.Step(30);
  EXPECT_FALSE(proxy->Started());
  EXPECT_FALSE(StaticObjectManager::Data().goField);

  KTCore::Core::phase() = KTCore::Core::Init_Phase::phase_finish;
  KT::Data::DataCore::Instance().ReadLocalFile();  // the tables are marked ready
  ASSERT_TRUE(w.StepUntil([] { return static_cast<bool>(StaticObjectManager::Data().goShootScene); }));
  EXPECT_TRUE(proxy->Started());
  EXPECT_EQ(StaticObjectManager::Data().cacheStatus, StaticObjectManager::CacheStatus::Create);
  // Kept as an id so the later comparison proves it is the same object, not an equal one loaded
  // again.
  const auto field = StaticObjectManager::Data().goField.InstanceId();
  EXPECT_EQ(BattleDataSource::Instance().playerProxy()->param().choosenFieldID, proxy->challengeCfg.FieldID);

  // A second harness finds the field loaded and keeps it.
  engine::Ref<engine::GameObject> firstScene = StaticObjectManager::Data().goShootScene;
  auto* again = w.world.CreateWith<kelvo::EditorBattleLevelProxy>("Harness2");
  again->targetChallengeId = 1;
  // The first scene is still set at this point, so waiting for a non-null one would end at once;
  // the scene must also differ from the first.
  ASSERT_TRUE(w.StepUntil([&firstScene] {
    return StaticObjectManager::Data().goShootScene && StaticObjectManager::Data().goShootScene != firstScene;
  }));
  EXPECT_EQ(StaticObjectManager::Data().cacheStatus, StaticObjectManager::CacheStatus::Cached);
  EXPECT_EQ(StaticObjectManager::Data().goField.InstanceId(), field);
}

TEST(LevelBattleFieldLoader, DistanceSignsUpToTheRange) {
  LevelFlowWorld w(false);
  struct Case {
    int km;
    std::vector<std::string> names;
  };
  // Signs stand every 20 from 30 up to the range: 100 stops at 90 because 110 is beyond it, 20 is
  // too short for one, and 500 still ends at 130.
  const Case cases[] = {
      {20, {}},
      {100, {"cmsdistancesign@30", "cmsdistancesign@50", "cmsdistancesign@70", "cmsdistancesign@90"}},
      {500,
       {"cmsdistancesign@30", "cmsdistancesign@50", "cmsdistancesign@70", "cmsdistancesign@90",
        "cmsdistancesign@110", "cmsdistancesign@130"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.km);
    std::vector<std::string> names;
    for (engine::GameObject* sign : kelvo::LevelBattleFieldLoader::LoadDistanceSigns(c.km)) {
      // Cuts the suffix that instantiating adds; without one, find gives npos and the whole name
      // is kept.
      names.push_back(sign->GetName().substr(0, sign->GetName().find("(Clone)")));
      engine::Object::Destroy(sign);
    }
    EXPECT_EQ(names, c.names);
  }
  engine::GameObject* root = kelvo::LevelBattleFieldLoader::LoadUI();
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetComponent<kelvo::LevelBattleManager>(), nullptr);
}
