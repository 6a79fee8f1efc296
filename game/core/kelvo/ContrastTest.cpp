/*
 * Holds the table of test groups, draws a group id from it and turns the chosen group's feature
 * codes into run-wide flags. The draw only returns an id; nothing changes until that id is passed
 * to Init, whose routine fills the values that Has and the switches read.
 */
#include "game/core/kelvo/ContrastTest.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "game/core/Startup/Global.h"

namespace kelvo {

// The version is part of the key, so a value stored under one version is not found by the next.
std::string ContrastTest::CONTRAST_TEST_KEY() { return engine::Application::GetVersion() + "_contrast_test"; }

const std::vector<ContrastTestItem>& ContrastTest::TestGroupItems() {
  static const std::vector<ContrastTestItem> groups{
      {3, "VERSION_3", {AD, NO_RESISTANCE, OPEN_WIND}, 100},
  };
  return groups;
}

int ContrastTest::RandomGroupId() { return RandomGroupId(TestGroupItems()); }

int ContrastTest::RandomGroupId(const std::vector<ContrastTestItem>& groups) {
  if (groups.empty()) return 0;
  int r = engine::Random::Range(0, 100);
  for (const auto& g : groups) {
    // With shares 30 and 70, r = 50 drops to 20 and then to -50, so the second group wins.
    r -= g.percent;
    if (r <= 0) return g.id;
  }
  return groups.back().id;
}

bool ContrastTest::ValidateGroupId(int id) {
  const auto& g = TestGroupItems();
  return std::any_of(g.begin(), g.end(), [id](const ContrastTestItem& i) { return i.id == id; });
}

std::optional<std::string> ContrastTest::GetGroupName(int id) {
  for (const auto& g : TestGroupItems()) {
    if (g.id == id) return g.name;
  }
  return std::nullopt;
}

bool ContrastTest::Has(int meta) {
  return _metas() && std::find(_metas()->begin(), _metas()->end(), meta) != _metas()->end();
}

std::vector<int> ContrastTest::testGroupIds() {
  std::vector<int> ids;
  for (const auto& g : TestGroupItems()) ids.push_back(g.id);
  return ids;
}

std::vector<std::string> ContrastTest::testGroupNames() {
  std::vector<std::string> names;
  for (const auto& g : TestGroupItems()) names.push_back(g.name);
  return names;
}

engine::Routine ContrastTest::Init(int testGroupId) { return Init(testGroupId, &Global::hasStartup); }

engine::Routine ContrastTest::Init(int testGroupId, std::function<bool()> started) {
  // Stored before the lookup, so TestGroupId reports even an id that no group has.
  _testGroupId() = testGroupId;
  const ContrastTestItem* group = nullptr;
  for (const auto& g : TestGroupItems()) {
    if (g.id == testGroupId) group = &g;
  }
  if (!group) {
    engine::Log::Error("Unknow constrast test group id:" + std::to_string(testGroupId));
    co_return;
  }
  // Set before the wait, so Has and OpenWind already answer during start-up.
  _metas() = group->metas;
  while (started && !started()) co_await engine::NextFrame{};
  // Read only after the wait, so the ad wiring may still be attached while start-up runs.
  if (setAdEnable()) setAdEnable()(Has(AD));
  noSistance() = Has(NO_RESISTANCE);
}

}  // namespace kelvo
