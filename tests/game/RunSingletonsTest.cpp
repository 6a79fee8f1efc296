// Who makes the game's component singletons, in which order, and when they go: the kept ones
// by the run's start, the scene-bound ones with their scene, none on first use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/ads_server/HttpClient.h"
#include "game/core/CoroutineProvider.h"
#include "game/core/KT/Util/MonoAsyncTask.h"
#include "game/core/VibratorManager.h"
#include "game/core/Vanto/GameCoroutine.h"
#include "game/core/kelvo/Game.h"
#include "game/loading/SoundEngine.h"
#include "support/TestWorld.h"

namespace {

std::vector<std::string>& Gone() {
  static std::vector<std::string> gone;
  return gone;
}

// Notes its label when its object is destroyed.
struct GoneRecorder : engine::Component {
  std::string label;
  void OnDestroy() override { Gone().push_back(label); }
};

template <class T>
std::int64_t Id(T* t) {
  return t ? t->GetInstanceID() : -1;
}

testsupport::TestWorld::Config WithEmptyScene() {
  testsupport::TestWorld::Config c;
  c.files = {{"scenes/Next.json", R"({"objects": []})"}};
  c.sceneServices = false;  // as before the first scene
  return c;
}

}  // namespace

TEST(RunSingletons, TheRunsStartMakesTheKeptOnesInOrderAndTheSceneTheRest) {
  testsupport::TestWorld world(WithEmptyScene());
  kelvo::Game* game = kelvo::Game::instance_noneCreate();
  Vanto::GameCoroutine* panels = Vanto::GameCoroutine::instance_noneCreate();
  kelvo::HttpClient* http = kelvo::HttpClient::instance_noneCreate();
  ASSERT_TRUE(game && panels && http);
  EXPECT_LT(Id(game), Id(panels));
  EXPECT_LT(Id(panels), Id(http));
  for (engine::Component* c : std::vector<engine::Component*>{game, panels, http})
    EXPECT_TRUE(c->GetGameObject()->GetScene()->IsPersistent());
  // The scene's ones wait for a scene.
  EXPECT_EQ(KT::Util::MonoAsyncTask::Instance_noneCreate(), nullptr);
  EXPECT_EQ(kelvo::GMS::instance_noneCreate(), nullptr);

  ASSERT_NE(world.LoadScene("Next"), nullptr);
  auto* task = KT::Util::MonoAsyncTask::Instance_noneCreate();
  auto* host = CoroutineProvider::Instance_noneCreate();
  auto* gms = kelvo::GMS::instance_noneCreate();
  auto* mixer = KT::Sound::SoundEngine::Instance_noneCreate();
  auto* vibrator = VibratorAndroid::Instance_noneCreate();
  ASSERT_TRUE(task && host && gms && mixer && vibrator);
  const std::vector<std::int64_t> ids{Id(game), Id(http), Id(task), Id(host), Id(mixer), Id(vibrator), Id(gms)};
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(task->GetGameObject()->GetName(), "_MonoAsyncTask");
  EXPECT_TRUE(gms->GetGameObject()->GetScene()->IsPersistent());

  // Another scene load keeps what is alive and makes again only what went with the last scene.
  world.Step();
  ASSERT_NE(world.LoadScene("Next"), nullptr);
  world.Step();
  EXPECT_EQ(kelvo::Game::instance_noneCreate(), game);
  EXPECT_EQ(kelvo::GMS::instance_noneCreate(), gms);
  EXPECT_NE(KT::Util::MonoAsyncTask::Instance_noneCreate(), nullptr);
}

TEST(RunSingletons, TheRunsEndDestroysTheKeptObjectsNewestFirst) {
  Gone().clear();
  {
    testsupport::TestWorld world(WithEmptyScene());
    ASSERT_NE(world.LoadScene("Next"), nullptr);
    auto label = [](engine::Component* c, const char* name) {
      ASSERT_NE(c, nullptr);
      c->GetGameObject()->AddComponent<GoneRecorder>()->label = name;
    };
    label(kelvo::Game::instance_noneCreate(), "Game");
    label(Vanto::GameCoroutine::instance_noneCreate(), "GameCoroutine");
    label(kelvo::HttpClient::instance_noneCreate(), "HttpClient");
    label(kelvo::GMS::instance_noneCreate(), "GMS");
    world.Step();
  }
  EXPECT_EQ(Gone(), (std::vector<std::string>{"GMS", "HttpClient", "GameCoroutine", "Game"}));
}
