// The per-status effect and sound pools.
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/GameObject.h"
#include "game/targets/TargetAudioPool.h"
#include "game/targets/TargetFx.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace {
// Each effect is a minimal prefab whose root carries the file's own name, so a copy of fire is
// later called "fire(Clone)". A name outside these two lists, such as nothere or gone, has no file
// and exercises the failed load.
testsupport::TestWorld::Config PoolContent() {
  testsupport::TestWorld::Config config;
  for (const char* fx : {"spark", "smoke", "fire", "fire_big"}) {
    std::string path = "resources/Prefabs/Effect/effects/";
    path += fx;
    path += ".json";
    std::string text = "{\"name\": \"";
    text += fx;
    text += "\"}";
    config.files.emplace_back(path, text);
  }
  for (const char* clip : {"shot", "hit", "hit2"}) {
    std::string path = "resources/Sound/";
    path += clip;
    path += ".audio.json";
    config.files.emplace_back(path, "{\"length\": 0.5}");
  }
  return config;
}
// A null object becomes "(none)", so a failed lookup shows up as a readable mismatch instead of a
// crash.
std::string NameOf(const engine::GameObject* go) { return go ? go->GetName() : std::string("(none)"); }
}  // namespace

TEST(TargetFx, HitSpecMapsIndexesToDistinctCopies) {
  testsupport::TestWorld world{PoolContent()};
  TargetFx fx;
  // Indexes and names pair up by position: 1 and 2 both name spark, 3 names smoke. The repeated
  // name adds no second slot, so three indexes share two copies.
  fx.load(nullptr, TargetEffStatus::Hit, "1,2,3&spark,spark,smoke");
  ASSERT_NE(fx.getTargetEffect(TargetEffStatus::Hit), nullptr);
  EXPECT_EQ(fx.getTargetEffect(TargetEffStatus::Hit)->size(), 2u);  // spark, smoke
  const auto* copies = fx.getFxList(TargetEffStatus::Hit);
  ASSERT_NE(copies, nullptr);
  for (const auto& c : *copies) EXPECT_FALSE(c->GetActiveSelf());
  EXPECT_EQ(fx.getFxList(TargetEffStatus::Hit, 1), fx.getFxList(TargetEffStatus::Hit, 2));
  EXPECT_EQ(fx.getFxList(TargetEffStatus::Hit, 1), (*copies)[0].Get());
  EXPECT_EQ(fx.getFxList(TargetEffStatus::Hit, 3), (*copies)[1].Get());
  EXPECT_EQ(fx.getFxList(TargetEffStatus::Hit, 5), nullptr);  // falls back to 0: nothing
  EXPECT_EQ(fx.getFxList(TargetEffStatus::Death, 1), nullptr);
  // The dump lists the mapped hit indexes, including both that share the spark copy.
  EXPECT_EQ(fx.dump(), "1;2;3;");

  // clearAll destroys the copies and forgets the hit map; the templates stay loadable.
  engine::Ref<engine::GameObject> copy = (*copies)[0];
  fx.clearAll();
  // The destroyed copy is checked after a frame has run; the Ref held from before clearAll then
  // compares equal to null.
  world.Step();
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(fx.getFxList(TargetEffStatus::Hit, 1), nullptr);
  EXPECT_EQ(fx.getTargetEffect(TargetEffStatus::Hit), nullptr);
  fx.load(nullptr, TargetEffStatus::Hit, "1&spark");
  EXPECT_NE(fx.getFxList(TargetEffStatus::Hit, 1), nullptr);
}

// An index keeps a name, and the lookup takes the first copy whose name starts with it. With fire
// listed first, "fire" finds fire(Clone), while "fire_big" passes over it to the second copy.
TEST(TargetFx, IndexNamesMatchTheFirstCopyByPrefix) {
  testsupport::TestWorld world{PoolContent()};
  TargetFx fx;
  fx.load(nullptr, TargetEffStatus::Hit, "1,2&fire,fire_big");
  EXPECT_EQ(NameOf(fx.getFxList(TargetEffStatus::Hit, 1)), "fire(Clone)");
  EXPECT_EQ(NameOf(fx.getFxList(TargetEffStatus::Hit, 2)), "fire_big(Clone)");
  TargetFx other;
  // With the order turned round, fire_big(Clone) comes first and also starts with "fire", so index
  // 1 gets the big one. List order therefore matters when one name is a prefix of another.
  other.load(nullptr, TargetEffStatus::Hit, "2,1&fire_big,fire");
  EXPECT_EQ(NameOf(other.getFxList(TargetEffStatus::Hit, 1)), "fire_big(Clone)");
}

TEST(TargetFx, MissingAndEmptyNamesLeaveEmptySlots) {
  testsupport::TestWorld world{PoolContent()};
  testsupport::LogCapture log;
  TargetFx fx;
  fx.load(nullptr, TargetEffStatus::Death, "smoke,,nothere");
  const auto* slots = fx.getTargetEffect(TargetEffStatus::Death);
  ASSERT_NE(slots, nullptr);
  // The empty and the missing name keep their places, so later positions don't shift.
  ASSERT_EQ(slots->size(), 3u);
  EXPECT_TRUE((*slots)[0]);
  EXPECT_FALSE((*slots)[1]);
  EXPECT_FALSE((*slots)[2]);
  EXPECT_EQ(log.Count(engine::LogType::Error, "fullpath : Prefabs/Effect/effects/nothere"), 1);
  EXPECT_EQ(fx.getFxList(TargetEffStatus::Death)->size(), 3u);
  // "none" keeps the earlier entry; a Hit list text without names loads nothing.
  fx.load(nullptr, TargetEffStatus::Death, "none");
  EXPECT_EQ(fx.getTargetEffect(TargetEffStatus::Death)->size(), 3u);
  // "1,2" has no & part at all, and "1&none" has one that names nothing; after both the Hit entry
  // is still null.
  fx.load(nullptr, TargetEffStatus::Hit, "1,2");
  fx.load(nullptr, TargetEffStatus::Hit, "1&none");
  EXPECT_EQ(fx.getTargetEffect(TargetEffStatus::Hit), nullptr);
  // Names from table text stay under the content root.
  fx.load(nullptr, TargetEffStatus::Active, "../../settings");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "refused"));
}

TEST(TargetAudioPool, IndexedAndPlainClips) {
  testsupport::TestWorld world{PoolContent()};
  TargetAudioPool audio;
  // A clip with @ and a number goes to that index, one without joins the plain list. Both hit and
  // hit2 claim index 2, and the later one wins.
  audio.load(nullptr, TargetEffStatus::Hit, "shot,hit@2,hit2@2");
  const auto* plain = audio.getTargetEffect(TargetEffStatus::Hit);
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(plain->size(), 1u);
  EXPECT_EQ((*plain)[0]->GetName(), "shot");
  ASSERT_NE(audio.getTargetEffect(TargetEffStatus::Hit, 2), nullptr);
  EXPECT_EQ(audio.getTargetEffect(TargetEffStatus::Hit, 2)->GetName(), "hit2");
  // Index 3 has no clip of its own, so the plain list answers; it holds only shot, which makes the
  // result certain.
  EXPECT_EQ(audio.getTargetEffect(TargetEffStatus::Hit, 3)->GetName(), "shot");
  EXPECT_EQ(audio.getRandomTargetEffect(TargetEffStatus::Death), nullptr);
  audio.load(nullptr, TargetEffStatus::Hit, "none");
  EXPECT_EQ(audio.getTargetEffect(TargetEffStatus::Hit, 2)->GetName(), "hit2");
  // A missing clip is an empty indexed slot, without a log.
  testsupport::LogCapture log;
  audio.load(nullptr, TargetEffStatus::Death, "gone@4");
  // Death has no plain clips either, so there is nothing to fall back on.
  EXPECT_EQ(audio.getTargetEffect(TargetEffStatus::Death, 4), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  audio.clearAll();
  // Null here shows that the plain list went too, since shot would otherwise have answered for
  // index 2.
  EXPECT_EQ(audio.getTargetEffect(TargetEffStatus::Hit, 2), nullptr);
}
