#pragma once
// A headless run on the shipped settings, content and tables with the root object "Global"
// (without its start-up) and the battle records of one level, and no panel manager: the world
// in which the battle scene "Prefabs/Battle/ShootScene" loads its UI root as a battle does.
#include "../data/DataSourceWorld.h"
#include "../targets/ShippedSettings.h"
#include "game/data/BattleDataSource.h"

namespace matchtest {

struct ShippedSceneWorld {
  explicit ShippedSceneWorld(int level) {
    engine::GameObject* globalRoot = world.Create("Global");
    globalRoot->SetTag("Global");
    globalRoot->AddComponent<datasourcetest::QuietGlobal>();
    Global::currLevel(level);
    BattleDataSource::Instance().playerProxy()->create(1, 100, 100, 100, level, 1, 1);
  }
  datasourcetest::PlayerReset player;
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::SdkHarness sdk;
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
};

}  // namespace matchtest
