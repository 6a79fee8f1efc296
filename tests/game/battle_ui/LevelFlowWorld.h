#pragma once
// A headless run on the shipped content for the level flow: the root object (without its
// start-up, as the data-source tests hold it) with the UIManager, the pool, the panel manager, the blink, the
// loaders' persistent host, and a record of "ENTER_LEVEL" and "START". Frames are stepped until a condition
// holds, with a bound.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../data/DataSourceWorld.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/battle_ui/BlinkEffect.h"
#include "game/menus/LevelSelecter.h"
#include "game/menus/UIManager.h"
#include "game/core/CoroutineProvider.h"
#include "game/core/Messenger.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/Startup/Global.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"
#include "game/data/Player.h"
#include "game/shooting/StaticObjectManager.h"
#include "support/ShippedContent.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

namespace levelflowtest {

using Tag = Vanto::GlobalConstans::UITag;
using datasourcetest::QuietGlobal;

inline testsupport::TestWorld::Config ShippedSettings() {
  testsupport::TestWorld::Config config;
  std::ifstream in(std::filesystem::path(BOLTMERE_SOURCE_DIR) / "content" / "settings.json");
  config.settingsJson.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return config;
}

class LevelFlowWorld {
 public:
  explicit LevelFlowWorld(bool withBlink = true) {
    engine::GameObject* root = world.Create("Global");
    root->SetTag("Global");
    root->AddComponent<QuietGlobal>();
    root->AddComponent<UIManager>();
    engine::Object::DontDestroyOnLoad(root);
    engine::Object::DontDestroyOnLoad(CoroutineProvider::Instance()->GetGameObject());
    world.Create("Pool")->AddComponent<Vanto::ObjectPool>();
    engine::GameObject* uiRoot = world.Create("UIRoot");
    uiRoot->AddComponent<engine::RectTransform>();
    // The screen canvas of the shipped UI root ("Splash"): the panels' world positions are screen
    // pixels, which the level wheel's centre test relies on.
    uiRoot->AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* scaler = uiRoot->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    ui = uiRoot->AddComponent<Vanto::UIMainController>();
    if (withBlink) {
      engine::GameObject* go = world.Create("Blink");
      go->SetActive(false);
      blinkImage = go->AddComponent<engine::Image>();
      blinkImage->color = engine::Color(0, 0, 0, 0);
      blink = go->AddComponent<BlinkEffect>();
      blink->m_image = blinkImage;
      go->SetActive(true);
    }
    Messenger::AddListener<int>("ENTER_LEVEL", [this](int level) { entered.push_back(level); });
    Messenger::MarkAsPermanent("START");
    Messenger::AddListener<>("START", [this] { ++starts; });
    world.Step();  // first frames: the blink starts listening and hides
  }
  ~LevelFlowWorld() { engine::Time::SetTimeScale(1.0f); }

  // The weapons without attributes: the score HUD adds a weapon's first attribute to the score
  // at battle start (enough with one hit for the gold), which tests that play a level's targets
  // one shot after the other, each shot scoring alone, do without.
  static void WithoutAttributeBonus() {
    kelvo::Player& player = kelvo::Player::Instance();
    kelvo::TableData* tables = DataManager::Instance().csvData.get();
    if (!tables) return;
    for (const kelvo::WeaponDefine& row : tables->Weapon) {
      player.GetWeaponSaveInfo(row.id);  // makes the entry
      auto& dic = player.saveManager.playerConfig.weaponInfoDic;
      if (auto it = dic.find(row.id); it != dic.end()) it->second.attributeList = std::vector<kelvo::AttributeUpdateInfo>{};
    }
  }

  // Steps until `done` holds; false after `maxFrames`.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 900) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world.Step();
    }
    return done();
  }
  // Steps until the menu overlay is shown over a level's loaded field, and one frame more (the
  // overlay's first frame, when it subscribes its start).
  bool StepUntilMenu() {
    const bool shown = StepUntil([] {
      engine::GameObject* go = LevelSelecter::gameObject().Get();
      return go && go->GetActiveSelf() &&
             PrventMultipleCall::status() == PrventMultipleCall::RunningStatus::NotEntry;
    });
    world.Step();
    return shown;
  }

  testsupport::TestWorld world{ShippedSettings()};
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  Vanto::UIBaseController* ui = nullptr;
  BlinkEffect* blink = nullptr;
  engine::Image* blinkImage = nullptr;
  std::vector<int> entered;
  int starts = 0;
};

}  // namespace levelflowtest
