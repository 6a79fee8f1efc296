// The shipped level-list test scene played headless through scripted touches, and the settings
// component's handling of its maker: creation by name, the per-frame switch, teardown, and
// failures caught at the component.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "LevelListTestMaker.h"
#include "ShippedContent.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "game/scrolllist/circle/ScrollCircleComponent.h"
#include "game/scrolllist/circle/TypesObtainer.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace UIPlugs::ScrollCircleMaker;
using engine::LogType;
using testsupport::LogCapture;
using testsupport::TestWorld;

namespace {

using scrolltest::Shipped;

// The same path serves as the key in the test world's file table and as the name the shipped text
// is fetched by.
const char* const kScene = "scenes/LevelListTest.json";
const char* const kItem = "resources/Prefabs/ScrollList/LevelItem.json";

TestWorld::Config ShippedList() {
  TestWorld::Config c;
  c.files = {{kScene, Shipped(kScene)}, {kItem, Shipped(kItem)}};
  return c;
}

// Canvas units to screen pixels on the default screen (1.5 pixels per unit).
glm::vec2 Px(glm::vec2 p) { return glm::vec2(960, 540) + p * 1.5f; }

// Looks the list up by its path each time and gives null if the object is not in the scene or
// lacks the component.
ScrollCircleComponent* ListSettings() {
  engine::GameObject* content = engine::GameObject::Find("Canvas/LevelList/Viewport/Content");
  return content ? content->GetComponent<ScrollCircleComponent>() : nullptr;
}

// A maker that says what the list component asks of it.
class CountingMaker : public BaseDirectMaker<int> {
 public:
  int updates = 0;
  // Only logs and builds no helper, so the base class's frame step and teardown run here without
  // one.
  void OnStart(engine::GameObject*) override { engine::Log::Info("counting maker started"); }
  void OnUpdate() override {
    ++updates;
    BaseDirectMaker<int>::OnUpdate();
  }
  void OnDestroy() override {
    engine::Log::Info("counting maker destroyed");
    BaseDirectMaker<int>::OnDestroy();
  }
};

// Registered like a maker but not derived from one, to test a name that can be created and still
// is no use to the list.
class NotAMaker {};

}  // namespace

// Registration lets the component create the class by its name, and the stated base is what the
// type listing follows to find makers.
BOLTMERE_REGISTER_CLASS_BASE(CountingMaker, "UIPlugs.ScrollCircleMaker.CountingMaker", BaseDirectMaker<int>)
BOLTMERE_REGISTER_CLASS(NotAMaker, "Test.NotAMaker")

TEST(LevelListScene, DragScrollsRecyclesWrapsAndComesToRestOnASeat) {
  LogCapture log;
  TestWorld world(ShippedList());
  ASSERT_NE(world.LoadScene("LevelListTest"), nullptr);
  testsupport::InputDriver input(world);
  world.Step(2);

  ScrollCircleComponent* settings = ListSettings();
  ASSERT_NE(settings, nullptr);
  auto* maker = dynamic_cast<LevelListTestMaker*>(settings->baseMaker());
  ASSERT_NE(maker, nullptr) << log.Text();
  ScrollViewHelper<int>* view = maker->View();
  ASSERT_NE(view, nullptr);
  // 800 wide, items 150 + 10 apart: five cover the view, plus two.
  EXPECT_EQ(settings->initItems(), 7);
  EXPECT_EQ(view->GetContent()->GetChildCount(), 7);
  // The list is circular, so the data begins after one spare view of 800.
  EXPECT_EQ(view->GetNowSet(), 800);
  auto* label = view->GetContent()->GetChild(0)->Find("Label")->GetGameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(label->text, "1");

  // Drag right by 500 units: the list scrolls back past level 1, wraps to its end and glides on.
  input.Drag(Px({-250, 0}), Px({250, 0}), 0.4);
  float lowest = view->GetNowSet(), highest = lowest;
  bool wrapped = false;
  float previous = view->GetNowSet();
  // Runs until the maker reports a rest, but for at least 60 frames, so that a second report soon
  // after the first would be noticed. The cap of 900 ends the loop if the list never settles.
  for (int frame = 0; frame < 900 && (maker->restLevels.empty() || frame < 60); ++frame) {
    world.Step();
    float seat = view->GetNowSet();
    // The drag lowers the seat, so a rise of more than 1000 in a single frame can only be the jump
    // to the other end.
    if (seat - previous > 1000) wrapped = true;
    previous = seat;
    lowest = std::min(lowest, seat);
    highest = std::max(highest, seat);
    EXPECT_EQ(view->GetContent()->GetChildCount(), 7);
  }
  EXPECT_LT(lowest, 400);
  EXPECT_TRUE(wrapped) << "seats " << lowest << " .. " << highest;
  EXPECT_LE(maker->mostItems, 7);

  // At rest on a seat where an item starts at the view's edge, reporting the middle item.
  ASSERT_EQ(maker->restLevels.size(), 1u) << log.Text();
  float seat = view->GetNowSet();
  // Items start every 160 units after a padding of 10, and the spare view of 800 is exactly five
  // of them, so it drops out. Rounding may leave the remainder just under 160, which is why the
  // distance to the nearer side is compared.
  float offset = std::fmod(seat - 10.0f, 160.0f);
  EXPECT_LT(std::min(offset, 160.0f - offset), 1e-2f) << seat;
  int level = maker->restLevels.front();
  // Levels count from 1, so scrolling back past the first one must end among the high numbers.
  EXPECT_GE(level, 20);
  bool shown = false;
  // Ring slots are in no fixed order on screen, so the item is searched for by its data, then
  // checked for being visible and for showing the same number.
  for (const auto& item : view->itemSet()) {
    if (item->itemData() != level) continue;
    auto* text = item->transform()->Find("Label")->GetGameObject()->GetComponent<engine::Text>();
    shown = item->gameObject()->GetActiveInHierarchy() && text->text == std::to_string(level);
  }
  EXPECT_TRUE(shown) << level;
  EXPECT_TRUE(log.Contains(LogType::Info, "level list at rest: level " + std::to_string(level)));
  EXPECT_TRUE(view->GetScrollRect()->GetEnabled());
}

TEST(LevelListScene, DestroyingTheListDuringAnAutoMoveEndsItQuietly) {
  LogCapture log;
  TestWorld world(ShippedList());
  ASSERT_NE(world.LoadScene("LevelListTest"), nullptr);
  world.Step(2);
  auto* maker = dynamic_cast<LevelListTestMaker*>(ListSettings()->baseMaker());
  ASSERT_NE(maker, nullptr);
  // From seat 800 at 4 a frame this takes about 550 frames. The list is destroyed after five, and
  // the 600 frames that follow would expose a move that kept running.
  maker->View()->ToLocation(3000.0f, true, 4.0f);
  world.Step(5);
  EXPECT_FALSE(maker->View()->GetScrollRect()->GetEnabled());
  engine::Object::Destroy(engine::GameObject::Find("Canvas/LevelList"));
  world.Step(600);
  EXPECT_EQ(engine::GameObject::Find("Canvas/LevelList"), nullptr);
  EXPECT_EQ(log.Count(LogType::Info, "level list at rest"), 0);
  EXPECT_EQ(log.Count(LogType::Exception), 0) << log.Text();
}

TEST(LevelListScene, SetUpFailureOfTheMakerIsCaughtAtTheComponent) {
  LogCapture log;
  TestWorld::Config c = ShippedList();
  // An item of no width with no spacing cannot fill any view.
  std::string item = Shipped(kItem), scene = Shipped(kScene);
  // The lengths 10 and 7 are those of the texts being replaced. If a shipped file no longer
  // contains its text, replace throws std::out_of_range and the test fails here, not later with a
  // misleading result.
  item.replace(item.find("[150, 150]"), 10, "[0, 150]");
  scene.replace(scene.find("\"x\": 10"), 7, "\"x\": 0");
  c.files = {{kScene, scene}, {kItem, item}};
  TestWorld world(c);
  ASSERT_NE(world.LoadScene("LevelListTest"), nullptr);
  world.Step(5);
  EXPECT_TRUE(log.Contains(LogType::Exception, "Initialize item is 0!")) << log.Text();
  ScrollCircleComponent* settings = ListSettings();
  ASSERT_NE(settings, nullptr);
  // The maker lives on without a helper and ignores its frame steps.
  ASSERT_NE(settings->baseMaker(), nullptr);
  EXPECT_EQ(static_cast<LevelListTestMaker*>(settings->baseMaker())->Helper(), nullptr);
  // The failure comes before any item is made, so the content must have no children.
  EXPECT_EQ(settings->GetGameObject()->ChildObjectCount(), 0);
}

TEST(ScrollCircleComponent, CreatesItsMakerByNameAndStepsItOnlyWhenEnabled) {
  for (bool update : {false, true}) {
    LogCapture log;
    TestWorld world;
    engine::GameObject* go = world.Create("Content");
    // The object is inactive while the component is added, so that the maker's name and the update
    // switch are set before the component wakes and uses them.
    go->SetActive(false);
    auto* settings = go->AddComponent<ScrollCircleComponent>();
    settings->_scrollMaker = "UIPlugs.ScrollCircleMaker.CountingMaker";
    settings->_isUpdateEnable = update;
    go->SetActive(true);
    world.Step(4);
    auto* maker = dynamic_cast<CountingMaker*>(settings->baseMaker());
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(log.Count(LogType::Info, "counting maker started"), 1);
    // One update for each of the four frames when the switch is on, and none at all when it is
    // off. The maker is started and destroyed either way.
    EXPECT_EQ(maker->updates, update ? 4 : 0);
    engine::Object::Destroy(go);
    world.Step();
    EXPECT_EQ(log.Count(LogType::Info, "counting maker destroyed"), 1);
  }
}

TEST(ScrollCircleComponent, NamesThatMakeNoMakerLeaveTheListEmpty) {
  LogCapture log;
  TestWorld world;
  engine::GameObject* empty = world.Create("Empty");
  // Added to an active object, the component looks for its maker at once, before a name can be
  // set, and the error is there without a frame being played.
  auto* none = empty->AddComponent<ScrollCircleComponent>();
  EXPECT_EQ(none->baseMaker(), nullptr);
  ASSERT_EQ(log.Count(LogType::Error), 1);
  EXPECT_EQ(log.Entries().back().message, "can't create instance by ");

  // The two names fail differently: an unregistered one is logged as an error, while a registered
  // class that is not a maker is logged as an exception. In both cases the component keeps no
  // maker.
  for (const char* name : {"UIPlugs.ScrollCircleMaker.Nothing", "Test.NotAMaker"}) {
    engine::GameObject* go = world.Create(name);
    go->SetActive(false);
    auto* settings = go->AddComponent<ScrollCircleComponent>();
    settings->_scrollMaker = name;
    go->SetActive(true);
    world.Step(2);
    EXPECT_EQ(settings->baseMaker(), nullptr) << name;
  }
  EXPECT_TRUE(log.Contains(LogType::Error, "can't create instance by UIPlugs.ScrollCircleMaker.Nothing"));
  EXPECT_TRUE(log.Contains(LogType::Exception, "Test.NotAMaker"));
}

// Classes are found through their registered bases, including those that derive from BaseMaker
// only by way of another class. BaseMaker itself is not listed, and GetScripts gives source file
// names in place of class names.
TEST(ScrollCircleComponent, MakerTypesAreListedThroughTheirBases) {
  std::vector<std::string> names = TypesObtainer<BaseMaker>::GetNames();
  auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  EXPECT_TRUE(has("UIPlugs.ScrollCircleMaker.BaseDirectMaker<int>"));
  EXPECT_TRUE(has("UIPlugs.ScrollCircleMaker.LevelListTestMaker"));
  EXPECT_FALSE(has("UIPlugs.ScrollCircleMaker.BaseMaker"));
  EXPECT_FALSE(has("Test.NotAMaker"));
  std::vector<std::string> scripts = TypesObtainer<BaseMaker>::GetScripts();
  EXPECT_NE(std::find(scripts.begin(), scripts.end(), "LevelListTestMaker.cpp"), scripts.end());
}
