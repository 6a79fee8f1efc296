#pragma once
// A headless run on the shipped settings, content and tables with the root object "Global"
// (without its start-up) and the battle records of one level, and no panel manager: the world
// in which the battle scene "Prefabs/Battle/ShootScene" loads its UI root as a battle does.
#include "../data/DataSourceWorld.h"
#include "../targets/ShippedSettings.h"
#include "game/battle/BattleDataSource.h"
#include "game/shooting/Shoot.h"
#include "game/shooting/ShootView.h"

namespace matchtest {

struct ShippedSceneWorld {
  explicit ShippedSceneWorld(int level) {
    engine::GameObject* globalRoot = world.Create("Global");
    globalRoot->SetTag("Global");
    globalRoot->AddComponent<datasourcetest::QuietGlobal>();
    Global::currLevel(level);
    BattleDataSource::Instance().playerProxy()->create(1, 100, 100, 100, level, 1, 1);
  }
  // The battle scene made and started as a battle does: its UI root's view, or null when the
  // scene, its `Shoot` or its UI root is missing.
  ShootView* LoadBattleView() {
    engine::GameObject* scene = world.Instantiate("Prefabs/Battle/ShootScene");
    Shoot* shoot = scene ? scene->GetComponent<Shoot>() : nullptr;
    if (!shoot) return nullptr;
    shoot->Init();
    return shoot->uiRoot ? shoot->uiRoot->GetComponent<ShootView>() : nullptr;
  }
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::SdkHarness sdk;
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
};

}  // namespace matchtest
