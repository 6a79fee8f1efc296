// The weapon strengthen screen and its upgrade source on the shipped content: list build and
// order, states and the equip exchange, display models and their part slots, the cost / ad
// rules of a step, what a step raises, the guide, and the road from the main menu's weapon
// button to the next battle's rifle.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Core/Transform.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/core/kelvo/Utils.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/WeaponAttributeData.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/menus/GunParameterSetting.h"
#include "game/menus/MainPanelController.h"
#include "game/menus/WeaponPartShow.h"
#include "game/menus/WeaponStrengthenUICtrl.h"
#include "game/menus/WeaponUpgradeSource.h"
#include "game/shooting/ArmController.h"
#include "support/SdkHarness.h"

using kelvo::WeaponState;
using levelflowtest::LevelFlowWorld;
using levelflowtest::Tag;
using Screen = kelvo::WeaponStrengthenUICtrl;

namespace {

WeaponUpgradeSource& Source() { return WeaponUpgradeSource::Instance(); }
kelvo::Player& ThePlayer() { return kelvo::Player::Instance(); }

std::vector<std::int32_t> Ids(const std::vector<WeaponUpgradeSource::WeaponData>& list) {
  std::vector<std::int32_t> ids;
  for (const auto& e : list) ids.push_back(e.weaponID);
  return ids;
}

// Makes the weapon owned (its record created first).
void Own(std::int32_t id) {
  ThePlayer().GetWeaponSaveInfo(id);
  ThePlayer().SetWeaponOwn(id);
}

std::vector<std::int32_t> Levels(std::int32_t weaponId) {
  std::vector<std::int32_t> levels;
  const kelvo::WeaponSaveInfo info = ThePlayer().GetWeaponSaveInfo(weaponId);
  for (const auto& a : *info.attributeList) levels.push_back(a.attributeLevel);
  return levels;
}

// The screen opened as the main menu's weapon button opens it.
struct ScreenWorld {
  explicit ScreenWorld(bool withAds = false) {
    if (withAds) {
      sdk.AdsScript().availabilityDelay = 0;
      w.world.CreateWith<kelvo::AdManager>("AdManager");
      w.world.Step(2);
    }
  }
  Screen* Open() {
    MainPanelController::ShowOverField();
    PressMain("WeaponButton");
    return screen();
  }
  Screen* screen() const { return dynamic_cast<Screen*>(w.ui->FindController(Tag::WeaponStrengthenPanel)); }
  engine::GameObject* Child(const char* path) const {
    Screen* s = screen();
    engine::Transform* t = s && s->Root() ? s->Root()->GetTransform()->Find(path) : nullptr;
    return t ? t->GetGameObject() : nullptr;
  }
  bool Shown(const char* path) const {
    engine::GameObject* go = Child(path);
    return go && go->GetActiveInHierarchy();
  }
  std::string Text(const char* path) const {
    engine::GameObject* go = Child(path);
    engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : "<none>";
  }
  // A tap: only an active, interactable button answers.
  void Press(const char* path) {
    engine::GameObject* go = Child(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<engine::Button>()->Press();
  }
  void PressMain(const char* path) {
    Vanto::UISubController* main = w.ui->FindController(Tag::Main);
    engine::Transform* t = main && main->Root() ? main->Root()->GetTransform()->Find(path) : nullptr;
    ASSERT_NE(t, nullptr) << path;
    t->GetGameObject()->GetComponentInChildren<engine::Button>()->Press();
  }
  std::int32_t ShownWeapon() { return Source().CurrentData() ? Source().CurrentData()->weaponID : -1; }
  // Browses the open list to the weapon.
  void BrowseTo(std::int32_t id) {
    for (int i = 0; i < 30 && ShownWeapon() != id; ++i) Press("RightBtn");
    ASSERT_EQ(ShownWeapon(), id);
  }

  LevelFlowWorld w{false};
  testsupport::SdkHarness sdk;
};

}  // namespace

// Only common weapons of grade 0 or more, rifles and shotguns, each list ascending by order
// number with equal numbers in table order; states from the save, the weapon in use equipped
// even when its record says Lock; HasCanEquip finds an owned weapon after the equipped one.
TEST(WeaponUpgradeSource, ListsSortedByOrderWithSavedStates) {
  LevelFlowWorld w(false);
  kelvo::TableData& tables = w.tables.Tables();
  auto row = [&](std::int32_t id, std::int32_t type, std::int32_t order, std::int32_t common,
                 std::int32_t grade) {
    kelvo::WeaponDefine r = *tables.GetWeaponByid(7);
    r.id = id;
    r.weaponType = type;
    r.orderNum = order;
    r.isCommon = common;
    r.grade = grade;
    return r;
  };
  ASSERT_TRUE(
      tables.AddRows(std::vector<kelvo::WeaponDefine>{row(90, 0, 2, 1, 1),     // same order as 11: after it
                                                      row(91, 0, 1, 0, 1),     // not common
                                                      row(92, 0, 1, 1, -1),    // negative grade
                                                      row(93, 1, 1, 1, 1)}));  // a sniper: no list
  Own(11);
  ThePlayer().SetWeaponInUse(27);  // in use, never owned

  Source().DataInitialize();
  EXPECT_EQ(Ids(Source().weaponDataArray[0]),
            (std::vector<std::int32_t>{1, 11, 90, 7, 14, 16, 17, 21, 22, 25, 27, 30, 31, 32, 33, 34, 38}));
  EXPECT_EQ(Ids(Source().weaponDataArray[1]), (std::vector<std::int32_t>{2, 28, 29, 26, 37}));

  const auto& rifles = Source().weaponDataArray[0];
  auto state = [&](std::int32_t id) {
    return std::find_if(rifles.begin(), rifles.end(), [id](const auto& e) { return e.weaponID == id; })
        ->weaponState;
  };
  EXPECT_EQ(state(1), WeaponState::CanEquipment);
  EXPECT_EQ(state(11), WeaponState::CanEquipment);
  EXPECT_EQ(state(27), WeaponState::Equipped);
  EXPECT_EQ(state(7), WeaponState::Lock);
  EXPECT_EQ(Source().m_equippedIndexInType0, 10);
  EXPECT_EQ(Source().m_equippedIndexInType1, 0);
  EXPECT_EQ(ThePlayer().GetWeaponState(27), WeaponState::Equipped);  // written back
  const WeaponUpgradeSource::WeaponData& kestrel = rifles[1];
  EXPECT_EQ(kestrel.currentCost, 600);
  ASSERT_EQ(kestrel.attributeList.size(), 4u);
  EXPECT_EQ(kestrel.attributeList[0].content, "Power");
  EXPECT_EQ(kestrel.attributeList[0].currentValue, 0);  // Power: nothing until strengthened

  // Scanned from the back: the equipped 27 (index 10) comes before any owned weapon.
  std::int32_t target = 99;
  Source().weaponType = 0;
  EXPECT_FALSE(Source().HasCanEquip(target));
  EXPECT_EQ(target, -1);
  Own(33);
  Source().DataInitialize();
  EXPECT_TRUE(Source().HasCanEquip(target));
  EXPECT_EQ(target, 14);  // 33, after the equipped one
}

// Equipping exchanges exactly two states and the weapon in use; a list whose remembered index
// no longer names an equipped entry changes no third weapon.
TEST(WeaponUpgradeSource, EquipExchangeChangesOnlyTheTwo) {
  LevelFlowWorld w(false);
  Own(11);
  Own(7);
  Source().DataInitialize();
  auto& rifles = Source().weaponDataArray[0];
  Source().ReplacementEquipment(Source().m_equippedIndexInType0, rifles, 1);  // 11
  EXPECT_EQ(rifles[0].weaponState, WeaponState::CanEquipment);
  EXPECT_EQ(rifles[1].weaponState, WeaponState::Equipped);
  EXPECT_EQ(rifles[2].weaponState, WeaponState::CanEquipment);  // 7 untouched
  EXPECT_EQ(Source().m_equippedIndexInType0, 1);
  EXPECT_EQ(ThePlayer().GetWeaponInUse(0), 11);
  EXPECT_EQ(ThePlayer().GetWeaponState(1), WeaponState::CanEquipment);
  EXPECT_EQ(ThePlayer().GetWeaponState(11), WeaponState::Equipped);

  std::int32_t stale = 2;  // names 7, which is not equipped
  Source().ReplacementEquipment(stale, rifles, 0);
  EXPECT_EQ(rifles[2].weaponState, WeaponState::CanEquipment);
  EXPECT_EQ(ThePlayer().GetWeaponInUse(0), 1);
}

// The model of a weapon is popped once and shown again; switching hides the previous one; a
// model destroyed with its scene is made again; the grow tween doubles the template scale and
// the models go back to the pool at their template scale. Part slots: earned parts show,
// the part at sum + 1 is a hologram, a slot that is neither stays hidden.
TEST(WeaponUpgradeSource, ModelsReusedAndPartSlots) {
  LevelFlowWorld w(false);
  WeaponUpgradeSource& s = Source();
  s.ShowWeaponMode(1);
  engine::GameObject* first = s.m_weaponModeDic.at(1).Get();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(GlobalDataSource::Instance().BattleRewardCamera.Get(), nullptr);
  EXPECT_EQ(GlobalDataSource::Instance().BattleRewardCamera->GetTransform()->GetLocalPosition(),
            glm::vec3(0.0f, 0.0f, -50.0f));
  EXPECT_EQ(first->GetTransform()->GetLocalPosition(), glm::vec3(0.0f, 0.0f, 10.0f));
  EXPECT_EQ(first->GetTransform()->GetLocalScale(), glm::vec3(0.0f));
  w.world.StepSeconds(0.4f);
  EXPECT_EQ(first->GetTransform()->GetLocalScale(), glm::vec3(2.0f));

  // The body's rest pose comes back whenever it is enabled; the target pose is only read.
  engine::Transform* body = first->GetTransform()->Find("Model");
  auto* pose = body->GetGameObject()->GetComponent<GunParameterSetting>();
  ASSERT_NE(pose, nullptr);
  EXPECT_EQ(pose->targetData().localRotateAngle, glm::vec3(0.0f, 120.0f, 0.0f));
  body->SetLocalEulerAngles(glm::vec3(0.0f, 10.0f, 0.0f));

  s.ShowWeaponMode(11);
  EXPECT_FALSE(first->GetActiveSelf());
  s.ShowWeaponMode(1);
  EXPECT_EQ(s.m_weaponModeDic.at(1).Get(), first);  // no new pop
  EXPECT_TRUE(first->GetActiveSelf());
  EXPECT_NEAR(body->GetLocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(s.m_weaponModeDic.at(11)->GetActiveSelf());

  engine::GameObject* kestrel = s.m_weaponModeDic.at(11).Get();
  engine::Object::DestroyImmediate(kestrel);
  s.ShowWeaponMode(11);
  ASSERT_NE(s.m_weaponModeDic.at(11).Get(), nullptr);
  EXPECT_TRUE(s.m_weaponModeDic.at(11)->GetActiveSelf());

  // Cleared mid-grow: back at the template scale, parked in the pool.
  s.ClearWeaponModle();
  EXPECT_TRUE(s.m_weaponModeDic.empty());
  EXPECT_FALSE(first->GetActiveSelf());
  EXPECT_EQ(first->GetTransform()->GetLocalScale(), glm::vec3(1.0f));
  const std::string key = WeaponUpgradeSource::ModelPath(11);
  EXPECT_EQ(Vanto::ObjectPool::Instance()->ParkedCount({Vanto::ObjectPool::PoolType::Normal, key}), 1);

  // Parts of weapon 1: scope from an attribute sum of 1, muzzle from 2, stock from 3; the part of
  // the next sum shows as a hologram, and a scope preview hides the built-in scope.
  struct Case {
    std::vector<std::int32_t> levels;
    int shown;    // parts shown normally, in the order scope, muzzle, stock
    bool hologram;  // the next part shows as a hologram
  };
  const Case cases[] = {{{0, 0, 0, 0}, 0, true}, {{1, 0, 0, 0}, 1, true}, {{1, 0, 1, 0}, 2, true},
                        {{0, 0, 2, 1}, 3, false}, {{3, 3, 3, 1}, 3, false}};
  const char* order[] = {"Model/scope", "Model/muzzle", "Model/stock"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.levels));
    ThePlayer().GetWeaponSaveInfo(1);
    const std::int32_t ids[] = {11, 12, 13, 14};
    for (int i = 0; i < 4; ++i) ThePlayer().SetWeaponInfo(1, ids[i], c.levels[static_cast<std::size_t>(i)]);
    s.ShowWeaponMode(1);
    engine::GameObject* model = s.m_weaponModeDic.at(1).Get();
    auto* parts = model->GetComponent<WeaponPartShow>();
    ASSERT_NE(parts, nullptr);
    engine::Transform* t = model->GetTransform();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(order[i]);
      engine::GameObject* part = t->Find(order[i])->GetGameObject();
      const bool next = i == c.shown && c.hologram;
      EXPECT_EQ(part->GetActiveSelf(), i < c.shown || next);
      if (!part->GetActiveSelf()) continue;
      engine::Material* mat = part->GetComponent<engine::MeshRenderer>()->GetSharedMaterial();
      EXPECT_EQ(mat == parts->hologramMat.Get(), next);
    }
    if (c.shown == 0) {
      EXPECT_FALSE(t->Find("Model/oldScope")->GetGameObject()->GetActiveSelf());  // scope preview
    }
  }
}

// The cost and ad rules of one step on an owned, equipped weapon (Kestrel, 600 coins): coins
// equal to the cost pay; short coins take an ad only past level 24, 180 s after the last ad
// upgrade and while the day's 5 last; an ad step takes no coins and is credited on success.
TEST(WeaponStrengthenScreen, CostAndAdTable) {
  struct Case {
    const char* what;
    std::int32_t coins, maxLevel, secondsSinceAd;
    std::uint8_t adsLeft;
    bool adMarker, costRed, raised;
    std::int32_t coinsAfter;
  };
  const Case cases[] = {
      {"coins = cost", 600, 1, 1000, 5, false, false, true, 0},
      {"short, level 24", 599, 24, 1000, 5, false, true, false, 599},
      {"short, level 25, 179 s", 599, 25, 179, 5, false, true, false, 599},
      {"short, level 25, 180 s", 599, 25, 180, 5, true, false, true, 599},
      {"short, no ads left today", 599, 30, 1000, 0, false, true, false, 599},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenWorld s(true);
    Own(11);
    ThePlayer().SetWeaponInUse(11);
    ThePlayer().SetMaxlevel(c.maxLevel);
    ThePlayer().SetDollars(c.coins, "test");
    kelvo::Player::DataCalibration();  // the time-stamp slots, as the splash makes them
    const std::int32_t now = kelvo::Utils::timestamp();
    ThePlayer().SetTimeStampData(kelvo::Player::TimeStampType::WeaponUpdateAD, now - c.secondsSinceAd);
    GlobalDataSource::Instance().GetDayUseCount(kelvo::Player::DayUseType::WeaponUpdateAD);
    GlobalDataSource::Instance().SetDayUseCount(kelvo::Player::DayUseType::WeaponUpdateAD, c.adsLeft);
    Screen* screen = s.Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(s.ShownWeapon(), 11);
    EXPECT_EQ(s.Shown("WeaponAttributeList/UpgradBtn/AdvertisingImg"), c.adMarker);
    EXPECT_EQ(s.Shown("WeaponAttributeList/UpgradBtn/GlobContent"), !c.adMarker);
    EXPECT_EQ(s.Text("WeaponAttributeList/UpgradBtn/GlobContent"), "600");
    const auto* cost = s.Child("WeaponAttributeList/UpgradBtn/GlobContent")->GetComponent<engine::Text>();
    EXPECT_EQ(cost->color == engine::Color::Red(), c.costRed);

    s.Press("WeaponAttributeList/UpgradBtn");
    s.w.world.StepSeconds(3.0f);  // the ad plays and answers; the refresh follows
    EXPECT_EQ(Levels(11),
              (c.raised ? std::vector<std::int32_t>{1, 1, 1, 1} : std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(ThePlayer().GetDollars(), c.coinsAfter);
    const bool ad = c.adMarker;
    EXPECT_EQ(GlobalDataSource::Instance().GetDayUseCount(kelvo::Player::DayUseType::WeaponUpdateAD),
              ad ? c.adsLeft - 1 : c.adsLeft);
    EXPECT_NEAR(ThePlayer().GetTimeStampData(kelvo::Player::TimeStampType::WeaponUpdateAD),
                ad ? kelvo::Utils::timestamp() : now - c.secondsSinceAd, ad ? 4 : 0);
    if (ad) {
      // The next ad waits its 180 s again: the cost shows red, no marker.
      EXPECT_FALSE(s.Shown("WeaponAttributeList/UpgradBtn/AdvertisingImg"));
    }
  }
}

// A step raises every attribute below its maximum by one (the saved level, the shown value,
// the battle cache) and leaves maxed ones; an attribute reaching its maximum hands out its
// award weapon; two quick taps buy one step.
TEST(WeaponStrengthenScreen, StepRaisesOnlyNonMaxAndGivesTheAwardWeapon) {
  ScreenWorld s;
  ThePlayer().GetWeaponSaveInfo(1);
  ThePlayer().SetWeaponInfo(1, 11, 9);   // Power, max 10, award weapon 7
  ThePlayer().SetWeaponInfo(1, 12, 10);  // at its maximum
  ThePlayer().SetWeaponInfo(1, 13, 3);
  ASSERT_FALSE(ThePlayer().IsOwnWeapon(7));
  ASSERT_NE(s.Open(), nullptr);
  ASSERT_EQ(s.ShownWeapon(), 1);
  EXPECT_EQ(s.Text("WeaponAttributeList/BgmesImage/Image/BgsImage/AttributeContent"),
            "90<color=#00ff00> [+10]</color>");
  // One progress cell per shipped part, each with its part's icon (all earned at level 9).
  const auto& cells = s.screen()->Cells();
  ASSERT_EQ(cells.size(), 3u);
  const char* icons[] = {"scope", "muzzle", "stock"};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    engine::Image* icon = cells[i]->cellIcon.Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->overrideSprite.Get(), nullptr) << i;
    EXPECT_EQ(icon->overrideSprite->GetName(), icons[i]);
  }

  s.Press("WeaponAttributeList/UpgradBtn");
  s.Press("WeaponAttributeList/UpgradBtn");  // while the first step is shown: ignored
  EXPECT_EQ(Levels(1), (std::vector<std::int32_t>{10, 10, 4, 1}));
  EXPECT_TRUE(ThePlayer().IsOwnWeapon(7));
  EXPECT_EQ(WeaponAttributeData::instance().GetWeaponAttributeValue(1, 0), 100);
  s.w.world.StepSeconds(1.0f);
  EXPECT_EQ(s.Text("WeaponAttributeList/BgmesImage/Image/BgsImage/AttributeContent"),
            "100");  // no gain at max

  s.Press("WeaponAttributeList/UpgradBtn");
  EXPECT_EQ(Levels(1), (std::vector<std::int32_t>{10, 10, 5, 2}));
  s.w.world.StepSeconds(1.0f);
  // The first attribute is maxed: the upgrade button stays, the guide never points at it.
  EXPECT_TRUE(s.Shown("WeaponAttributeList/UpgradBtn"));
  EXPECT_FALSE(s.screen()->GuideShown() && s.screen()->ShownGuide() == Screen::GuideType::UpdateButton);

  // The award weapon is equippable at the next opening.
  s.Press("LeaveBtn");
  ASSERT_NE(s.Open(), nullptr);
  s.BrowseTo(7);
  EXPECT_TRUE(s.Shown("WeaponAttributeList/EquipedStateBtn"));
}

// The locked and shown states: a locked weapon shows its unlock level; arrows only where a
// neighbour exists; the guide points right towards an owned weapon after the equipped one,
// at the equip button on it, and not at all towards one before it.
TEST(WeaponStrengthenScreen, LockTipArrowsAndGuide) {
  ScreenWorld s;
  Own(7);  // after the equipped Ranger
  ThePlayer().SetDollars(0, "test");
  ASSERT_NE(s.Open(), nullptr);
  EXPECT_FALSE(s.Shown("LeftBtn"));
  EXPECT_TRUE(s.Shown("RightBtn"));
  EXPECT_TRUE(s.screen()->GuideShown());
  EXPECT_EQ(s.screen()->ShownGuide(), Screen::GuideType::RightArrow);

  s.Press("RightBtn");  // Kestrel: locked
  EXPECT_EQ(s.Text("WeaponAttributeList/LockTipContent"), "Lv.10 Unlock");
  EXPECT_FALSE(s.Shown("WeaponAttributeList/UpgradBtn"));
  EXPECT_FALSE(s.Shown("WeaponAttributeList/EquipedStateBtn"));
  s.Press("RightBtn");  // Falcon: owned
  EXPECT_EQ(s.screen()->ShownGuide(), Screen::GuideType::EquipButton);
  s.Press("WeaponAttributeList/EquipedStateBtn");
  EXPECT_EQ(ThePlayer().GetWeaponInUse(0), 7);
  EXPECT_TRUE(s.Shown("WeaponAttributeList/UseStateImg"));
  EXPECT_FALSE(s.screen()->GuideShown());  // the owned Ranger stands before the equipped one

  s.BrowseTo(31);  // earned by ads: the go-to-ad button replaces the unlock tip
  EXPECT_TRUE(s.Shown("WeaponAttributeList/GotoAd"));
  EXPECT_FALSE(s.Shown("WeaponAttributeList/LockTipContent"));
  s.BrowseTo(38);
  EXPECT_FALSE(s.Shown("WeaponAttributeList/GotoAd"));
  EXPECT_FALSE(s.Shown("RightBtn"));
  EXPECT_TRUE(s.Shown("LeftBtn"));

  s.Press("ShotgunBtn");
  EXPECT_EQ(s.ShownWeapon(), 2);
  EXPECT_TRUE(s.Child("ShotgunBtn")->GetTransform()->GetChild(1)->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(s.Child("RifleBtn")->GetTransform()->GetChild(1)->GetGameObject()->GetActiveSelf());

  // The go-to-ad button closes the screen for the ad-for-weapon panel.
  s.Press("RifleBtn");
  s.BrowseTo(31);
  s.Press("WeaponAttributeList/GotoAd");
  EXPECT_FALSE(s.w.ui->IsOpen(Tag::WeaponStrengthenPanel));
}

// From a save with coins and a second owned rifle: the main menu's weapon button opens the
// screen, a step is bought, the other rifle is equipped, and the battles from then on fire it.
TEST(WeaponStrengthenScreen, FromTheMenuButtonToTheNextBattlesRifle) {
  LevelFlowWorld w;
  testsupport::SdkHarness sdk;
  Own(11);
  ThePlayer().SetDollars(5000, "test");
  GlobalDataSource::Instance().SplashEnterAction();
  ASSERT_TRUE(w.StepUntilMenu());
  w.StepUntil([] { return GlobalDataSource::Instance().enterButtonInteractable; });

  auto main = [&](const char* path) {
    Vanto::UISubController* m = w.ui->FindController(Tag::Main);
    return m->Root()->GetTransform()->Find(path)->GetGameObject();
  };
  main("WeaponButton")->GetComponentInChildren<engine::Button>()->Press();
  auto* screen = dynamic_cast<Screen*>(w.ui->FindController(Tag::WeaponStrengthenPanel));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(w.ui->IsOpen(Tag::WeaponStrengthenPanel));
  engine::Transform* root = screen->Root()->GetTransform();
  auto press = [&](const char* path) {
    root->Find(path)->GetGameObject()->GetComponent<engine::Button>()->Press();
  };

  press("RightBtn");
  ASSERT_EQ(Source().CurrentData()->weaponID, 11);
  press("WeaponAttributeList/UpgradBtn");
  EXPECT_EQ(ThePlayer().GetDollars(), 4400);
  EXPECT_EQ(Levels(11), (std::vector<std::int32_t>{1, 1, 1, 1}));
  w.world.StepSeconds(1.0f);
  press("WeaponAttributeList/EquipedStateBtn");
  EXPECT_EQ(ThePlayer().GetWeaponInUse(0), 11);
  press("LeaveBtn");
  EXPECT_FALSE(w.ui->IsOpen(Tag::WeaponStrengthenPanel));
  EXPECT_TRUE(main("EnterButton")->GetActiveSelf());

  auto armName = [] {
    ArmController* arm = engine::GameObject::FindObjectOfType<ArmController>();
    return arm ? arm->GetGameObject()->GetName() : std::string("<none>");
  };
  // The field behind the menu takes the new rifle for the battle started from here...
  w.StepUntil([&] { return armName().rfind("Weapon_Kestrel", 0) == 0; }, 300);
  EXPECT_EQ(armName().rfind("Weapon_Kestrel", 0), 0u) << armName();
  // ...and the next level's load (as the level wheel starts it) brings it too.
  StaticObjectManager::safeReuse();
  Messenger::Broadcast("ENTER_LEVEL", 2);
  ASSERT_TRUE(w.StepUntilMenu());
  EXPECT_EQ(armName().rfind("Weapon_Kestrel", 0), 0u) << armName();
  ASSERT_TRUE(ThePlayer().SaveData());
}
