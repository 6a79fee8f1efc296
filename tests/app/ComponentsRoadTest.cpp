// The shipped content's self-running components as the game reaches them when played in this
// process (the autoplayer through the input source) on a screen with a notch: the battle's
// sound controller and the reload sounds it plays, the clip events of the menu, the round tip
// and the statement (sounds, a clip on a named child, a broadcast to listening animations),
// and the top bars kept clear of the notch.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/UiReading.h"
#include "engine/Animation/Animation.h"
#include "engine/App/Application.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/RectTransform.h"
#include "game/GameRun.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/loading/SoundController.h"
#include "game/shooting/ShootView.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using Tag = Vanto::GlobalConstans::UITag;

namespace {

bool Playing(engine::GameObject* go, const char* clip) {
  auto* anim = go ? go->GetComponent<engine::Animation>() : nullptr;
  return anim && anim->IsPlaying(clip);
}

float AnchoredY(engine::GameObject* go) {
  auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->GetTransform()) : nullptr;
  return rect ? rect->GetAnchoredPosition().y : 0.0f;
}

}  // namespace

// Two levels from a fresh data folder on a screen whose safe area leaves 80 pixels at the top.
TEST(ComponentsRoad, TwoLevelsReachTheSoundsRelaysAndNotchAdapters) {
  const fs::path data = fs::temp_directory_path() / ("boltmere-components-" + std::to_string(::getpid()));
  fs::remove_all(data);
  testsupport::LogCapture log;
  engine::Application::Options o;
  o.contentRoot = BOLTMERE_CONTENT_DIR;
  o.dataPath = data.string();
  o.seed = 1;
  o.overrides = {"screen.safeArea.x=0", "screen.safeArea.y=0", "screen.safeArea.width=1920",
                 "screen.safeArea.height=1000"};
  o.parts = boltmere::GameRun::Parts();
  ASSERT_TRUE(engine::Application::Start(o));
  ASSERT_TRUE(engine::SceneManager::LoadScene("Splash"));
  std::ostringstream out;
  bool coinShone = false, scorePopped = false;
  float menuGoldY = 0.0f, battleTopY = 0.0f;
  std::map<std::string, int> reloadPlays;
  {
    boltmere::AutoPlayer player(out, 2);
    for (int frame = 0; frame < 60 * 60 * 6 && !player.Finished() && !player.Failed(); ++frame) {
      engine::Application::RunFrame();
      player.AfterFrame();
      coinShone = coinShone || Playing(boltmere::PanelChild(Tag::Main, "Gold/Coin"), "CoinShineAni");
      scorePopped = scorePopped || Playing(boltmere::PanelChild(Tag::Statement, "Frame/Score"), "StatementScoreAni");
      if (engine::GameObject* gold = boltmere::PanelChild(Tag::Main, "Gold")) menuGoldY = AnchoredY(gold);
      if (ShootView* view = engine::GameObject::FindObjectOfType<ShootView>(false))
        if (view->rectTop) battleTopY = view->rectTop->GetAnchoredPosition().y;
    }
    EXPECT_TRUE(player.Finished()) << out.str();
    ASSERT_NE(SoundController::instance(), nullptr);
    for (const char* name : {"clip_sidefront", "casing_45mm", "clip_sideback"}) {
      auto it = SoundController::instance()->sounds.find(name);
      reloadPlays[name] = it != SoundController::instance()->sounds.end() && it->second ? it->second->GetPlayCount() : -1;
    }
  }
  engine::Application::Shutdown();
  fs::remove_all(data);

  // Every shot readies the weapon with its slide and casing sounds and resets with the slide back.
  for (const auto& [name, plays] : reloadPlays) EXPECT_GT(plays, 0) << name;
  // The clip events: the menu's entry sound and coin broadcast, the round tip's sound, the
  // statement's gauge sound started and stopped and its score popped.
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "UI_TURN_IN playing"));
  EXPECT_TRUE(coinShone);
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "SE_SCORE_SHOW playing"));
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "SE_GAUGE playing"));
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "SE_GAUGE stopped"));
  EXPECT_TRUE(scorePopped);
  // The top bars sit 44 units lower than on a screen without a notch.
  EXPECT_FLOAT_EQ(menuGoldY, -90.0f - 44.0f);
  EXPECT_FLOAT_EQ(battleTopY, -20.0f - 44.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Text();
  EXPECT_FALSE(log.Contains(engine::LogType::Warning, "has no receiver")) << log.Text();
}
