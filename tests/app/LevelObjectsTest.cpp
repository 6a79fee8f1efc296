// The game played in this process on the shipped content as the executable plays it (the
// autoplayer through the input source), looking at what stays in the scene from level to
// level.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/App/Application.h"
#include "engine/Scene/SceneManager.h"
#include "game/GameRun.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/ArrowObject.h"
#include "game/shooting/ShootView.h"

namespace fs = std::filesystem;

namespace {

// What the scene holds at one moment of a level.
struct Census {
  int level = 0;
  std::size_t objects = 0;  // every live object, active or not
  // Of them, those outside the level's own battlefield and targets and outside the panel pool
  // (panels are made once per kind, on first use, and parked there).
  std::size_t lasting = 0;
  int arrowGroups = 0, targetGroups = 0, arrows = 0;
};

bool Under(engine::Transform* t, engine::Transform* root) {
  for (; t && root; t = t->GetParent())
    if (t == root) return true;
  return false;
}

Census Count(int level) {
  Census c;
  c.level = level;
  engine::Transform* field = nullptr;
  if (engine::GameObject* go = StaticObjectManager::Data().goField.Get()) field = go->GetTransform();
  engine::Transform* targets = nullptr;
  if (ShootView* view = engine::GameObject::FindObjectOfType<ShootView>(true)) targets = view->transTarget.Get();
  engine::Transform* pool = Vanto::ObjectPool::Instance() ? Vanto::ObjectPool::Instance()->GetTransform() : nullptr;
  for (engine::GameObject* go : engine::GameObject::AllObjects(true)) {
    ++c.objects;
    engine::Transform* t = go->GetTransform();
    if (!Under(t, field) && !Under(t, targets) && !Under(t, pool)) ++c.lasting;
    if (!t->GetParent() && go->GetName() == "ArrowGroup") ++c.arrowGroups;
    if (!t->GetParent() && go->GetName() == "TargetGroup") ++c.targetGroups;
    if (go->GetComponent<ArrowObject>()) ++c.arrows;
  }
  return c;
}

std::string Text(const Census& c) {
  std::ostringstream s;
  s << "level " << c.level << ": " << c.objects << " objects (" << c.lasting << " outside its field, targets and "
    << "the panel pool), " << c.arrowGroups << " ArrowGroup, " << c.targetGroups << " TargetGroup, " << c.arrows
    << " arrows";
  return s.str();
}

}  // namespace

// Five levels from a fresh data folder, four on the range with the rifle and one on the
// harbour with the shotgun. At each level's start of play and at its end the scene holds one
// arrow group and one target group; at the end of each range level it holds, leaving out the
// level's own battlefield and targets and the parked panels, as many objects as at the end of
// level 1 (from level 2 on, as at the end of level 2: see below). Each battle used to leave its
// arrow group, its target group and a trail effect behind.
TEST(LevelObjects, FiveLevelsLeaveTheSceneAsTheFirstLeftIt) {
  const fs::path data = fs::temp_directory_path() / ("boltmere-objects-" + std::to_string(::getpid()));
  fs::remove_all(data);
  engine::Application::Options o;
  o.contentRoot = BOLTMERE_CONTENT_DIR;
  o.dataPath = data.string();
  o.seed = 1;
  o.parts = boltmere::GameRun::Parts();
  ASSERT_TRUE(engine::Application::Start(o));
  ASSERT_TRUE(engine::SceneManager::LoadScene("Splash"));
  std::ostringstream out;
  std::vector<Census> starts, ends;
  {
    boltmere::AutoPlayer player(out, 5);
    bool inBattle = false;
    for (int frame = 0; frame < 60 * 60 * 10 && !player.Finished() && !player.Failed(); ++frame) {
      engine::Application::RunFrame();
      player.AfterFrame();
      // A battle left for the level map and entered again from it counts from its new start.
      if (player.InBattle() && !inBattle) {
        if (!starts.empty() && starts.back().level == player.Level() && ends.size() < starts.size()) starts.pop_back();
        starts.push_back(Count(player.Level()));
      }
      inBattle = player.InBattle();
      if (player.Records().size() > ends.size()) ends.push_back(Count(player.Level()));
    }
    EXPECT_TRUE(player.Finished()) << out.str();
  }
  engine::Application::Shutdown();
  fs::remove_all(data);
  ASSERT_EQ(starts.size(), 5u) << out.str();
  ASSERT_EQ(ends.size(), 5u) << out.str();
  for (const auto* census : {&starts, &ends}) {
    for (const Census& c : *census) {
      SCOPED_TRACE(Text(c));
      EXPECT_EQ(c.arrowGroups, 1);
      EXPECT_EQ(c.targetGroups, 1);
    }
  }
  // Level 2's battle is left for the menu scene and built again in the battle scene, which the
  // first scene's title screen does not reach: from level 2 on the count stays level 2's.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(Text(ends[i]));
    EXPECT_EQ(ends[i].level, i + 1);
    EXPECT_EQ(ends[i].lasting, ends[i == 0 ? 0 : 1].lasting);
  }
  EXPECT_LE(ends[1].lasting, ends[0].lasting);
}
