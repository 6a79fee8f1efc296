// Building target nodes from rows and templates: names, hit zones, clips, placement, the
// row's animator, and the shipped rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "game/core/CameraMoveController.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerInfo.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"
#include "game/targets/AnimationPlayer.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"
#include "tests/game/targets/ShippedSettings.h"

namespace {

// Colliders named by a number are hit zones wherever they sit: "1" is a direct child and "2" lies
// under Body. "x" is a collider too, but its name is no number, so it must be left alone.
constexpr const char* kZoned = R"({"name": "Zoned",
 "components": [{"type": "TargetData", "fields": {"shape": {"HitDeathNode": {"ref": "Model"}, "EventNodeName": {"ref": ""},
                                                            "aniPlayer": {"ref": "", "component": "TargetStateManager"}}}},
                {"type": "TargetStateManager"}],
 "children": [{"name": "Model"}, {"name": "gun"},
              {"name": "1", "components": [{"type": "BoxCollider"}]},
              {"name": "Body", "children": [{"name": "2", "components": [{"type": "BoxCollider"}]}]},
              {"name": "x", "components": [{"type": "BoxCollider"}]},
              {"name": "score"}, {"name": "root"}, {"name": "modelCenter"}]})";

// Zones come from the controller's entries here. Both score -1, so the node does not count as a
// real target until a test raises one of them; the "blockExplod" child is there to show that it
// has no effect beside a controller.
constexpr const char* kCtrl = R"({"name": "Ctrl",
 "components": [{"type": "TargetData", "fields": {"shape": {"center": {"ref": "C"}}}},
                {"type": "kelvo::TargetController", "fields": {"colliders": [{"collider": {"ref": "1"}, "score": -1},
                                                                             {"collider": {"ref": "2"}, "score": -1}]}}],
 "children": [{"name": "C"}, {"name": "1", "components": [{"type": "BoxCollider"}]},
              {"name": "2", "components": [{"type": "BoxCollider"}]}, {"name": "blockExplod"}]})";

// The numbered collider would be a hit zone on an ordinary target; the mark test expects none, so
// it shows that marks skip the zone search.
constexpr const char* kMark = R"({"name": "cmsdistancesign@30", "components": [{"type": "TargetData"}],
 "children": [{"name": "1", "components": [{"type": "BoxCollider"}]}]})";

// "Bare" has no TargetData component and exists to make a build fail after its template was found.
// The animator file is named after row ID 7, so only rows with that ID can pick it up.
testsupport::TestWorld::Config Content() {
  testsupport::TestWorld::Config config;
  config.files = {{"resources/Prefabs/Targets/Zoned.json", kZoned},
                  {"resources/Prefabs/Targets/Ctrl.json", kCtrl},
                  {"resources/Prefabs/Targets/cmsdistancesign@30.json", kMark},
                  {"resources/Prefabs/Targets/Bare.json", R"({"name": "Bare"})"},
                  {"resources/Prefabs/AnimationClips/Move.clip.json", R"({"length": 2.0, "wrapMode": "Loop"})"},
                  {"resources/Prefabs/AnimationClips/Hit_wait.clip.json", R"({"length": 0.5})"},
                  {"resources/Prefabs/AnimationClips/Die.clip.json", R"({"length": 0.75})"},
                  {"resources/Animators/7.controller.json",
                   R"({"parameters": [{"name": "PlayAdmission", "type": "Bool"}],
                       "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})"}};
  return config;
}

// The defaults differ from what an untouched node would have (scale 1.5, a turn of 90 degrees,
// life 2), so the checks show that the row was applied. The depth of 40 makes the field-of-view
// factor visible on z.
kelvo::TargetDataDefine Row(std::int32_t id, std::string resource, std::vector<float> pos = {1, 2, 40}) {
  kelvo::TargetDataDefine r;
  r.ID = id;
  r.ResourceName = std::move(resource);
  r.Life = 2;
  r.Attrib = 2;
  r.Scale = 1.5f;
  r.TargetPos = std::move(pos);
  r.TargetRot = {0, 90, 0};
  return r;
}

// Shared setup for tests that look at a node straight after building, mostly without activating
// it. The world is declared first and so outlives the mediator and manager built on it.
struct Build : ::testing::Test {
  testsupport::TestWorld world{Content()};
  // In the rigid body lists the number before "&" is the row ID and the rest is that row's list,
  // split by ";". So "7&8;9" gives row 7 the list {8, 9} and "3&1" gives row 3 the list {1}. Level
  // 2 differs in its fov and has no lists.
  testsupport::TableFixture tables{
      {"Level", R"([{"ID": 1, "fov": 50, "openRigiBody": ["7&8;9", "3&1"], "moveRigiBody": ["7&4"]},
                    {"ID": 2, "fov": 30}])"}};
  std::unique_ptr<ShootMediator> mediator;
  std::shared_ptr<TargetManager> manager;
  ShootView* view = nullptr;
  engine::Transform* group = nullptr;

  // The battle mediator on a battle UI root whose view holds this manager; the battle record
  // it reads is on level 1.
  void SetUp() override {
    ASSERT_TRUE(tables.Ok()) << tables.Error();
    engine::GameObject* root = world.Create("ShootRootPanelCompared");
    view = root->AddComponent<ShootView>();
    mediator = std::make_unique<ShootMediator>("ShootMediator", root);
    manager = std::make_shared<TargetManager>(mediator.get());
    view->targetMgr = manager;
    Player().choosenFieldID = 1;
    group = world.Create("TargetGroup")->GetTransform();
    // The offset keeps local and world positions apart: a row's z of 40 is local to the group, so
    // position checks must read the local position.
    group->SetPosition({0, 0, 5});
  }
  // Goes through the mediator without a null check, so it can be used only once SetUp has created
  // the mediator.
  PlayerInfo& Player() const { return *mediator->CurPlayer(); }
  // The caller owns the result, and the manager does not list it until it is passed to AddTarget.
  // A row that cannot be built gives null, so check before use.
  std::unique_ptr<TargetObject> Make(const kelvo::TargetDataDefine& row, const std::string& marks = "") {
    return TargetObject::GetTarget(nullptr, 0, mediator.get(), &row, group, marks, manager.get());
  }
};

}  // namespace

TEST_F(Build, ZonesFixture) {
  auto node = Make(Row(7, "Zoned"));
  ASSERT_NE(node, nullptr);
  engine::GameObject* obj = node->m_objShape.Get();
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->GetTransform()->GetParent(), group);
  EXPECT_FALSE(obj->GetActiveSelf());  // hidden until activated
  EXPECT_NE(node->ID(), 0);
  // The target's ID is the instance ID of its scene object, not the ID of its row, so two targets
  // built from the same row can be told apart.
  EXPECT_EQ(node->ID(), static_cast<std::int32_t>(obj->GetInstanceID()));
  ASSERT_EQ(node->m_dicScoreColliders.size(), 2u);
  for (const auto& [collider, index] : node->m_dicScoreColliders) {
    // The index is the collider's number less one: "1" gives 0 and "2" gives 1. Zones are switched
    // off while building, as the next check shows.
    EXPECT_EQ(index, std::stoi(collider->GetName()) - 1);
    EXPECT_FALSE(collider->GetEnabled());
  }
  // The collider with a name that is no number keeps its enabled state, so it can still block or
  // be struck as plain geometry.
  EXPECT_TRUE(obj->GetTransform()->Find("x")->GetGameObject()->GetComponent<engine::Collider>()->GetEnabled());
  EXPECT_TRUE(node->isRealTarget);
  EXPECT_FALSE(node->IsBlockExplod);
  EXPECT_FALSE(node->isDistanceMark);
  // kZoned names no centre in its shape, so the root takes that role; compare kCtrl, which names
  // "C" and gets it.
  EXPECT_EQ(node->transCenter.Get(), obj->GetTransform());
  EXPECT_EQ(node->ModelCenter->GetName(), "modelCenter");
  EXPECT_EQ(node->m_transArrowRoot->GetName(), "root");
  EXPECT_EQ(node->FindNode("gun")->GetName(), "gun");
  // An unknown name gives the root transform, not null, so a caller cannot detect a wrong name by
  // testing for null.
  EXPECT_EQ(node->FindNode("nothere"), obj->GetTransform());
  EXPECT_EQ(node->m_shape->targetDataID, 7);
  EXPECT_EQ(node->Life(), 2);
  EXPECT_EQ(node->MaxLife, 2);
  EXPECT_FALSE(node->m_isImmortal);
  // Already true for a node that is still hidden and was never activated, so this cannot be used
  // to ask whether a target is shown.
  EXPECT_TRUE(node->IsActivated());
  // The level's lists replace the template's for the row they name.
  EXPECT_EQ(node->m_shape->openRigiBody, (std::vector<std::int32_t>{8, 9}));
  EXPECT_EQ(node->m_shape->moveRigiBody, (std::vector<std::int32_t>{4}));
  // Behaviour, animator of the row, pose.
  ASSERT_NE(node->aniPlayer.Get(), nullptr);
  EXPECT_EQ(node->aniPlayer->GetTargetObj(), node.get());
  EXPECT_EQ(node->aniPlayer->PlayAnimation(TargetObjAniState::wait, nullptr, nullptr, 1), 0.0f);
  EXPECT_EQ(node->aniPlayer->PlayAnimation(TargetObjAniState::death, nullptr, nullptr, 0), 0.0f);
  ASSERT_NE(node->animator.Get(), nullptr);
  // The animator is put on the root object itself, found through the controller file that carries
  // the row's ID.
  EXPECT_EQ(node->animator.Get(), obj->GetComponent<engine::Animator>());
  EXPECT_EQ(obj->GetTransform()->GetLocalScale(), glm::vec3(1.5f));
  EXPECT_NEAR(obj->GetTransform()->GetLocalEulerAngles().y, 90.0f, 1e-3f);
  // No clips named: the nodes still get their animation components, automatic play off.
  ASSERT_NE(node->m_aniHitDeath.Get(), nullptr);
  EXPECT_FALSE(node->m_aniHitDeath->playAutomatically);
  EXPECT_EQ(node->mediator(), mediator.get());
}

TEST_F(Build, ControllerEntriesDecideTheRealTarget) {
  // Row 3 is also the row that the level's "3&1" entry names, so this build covers the level list
  // on a controller node as well.
  auto node = Make(Row(3, "Ctrl"));
  ASSERT_NE(node, nullptr);
  kelvo::TargetController* ctrl = node->targetCtrl.Get();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_FALSE(node->isRealTarget);
  EXPECT_FALSE(node->IsBlockExplod);  // a controller node never shields
  // A controller node keeps its zones only in the controller's entries. Code that walks
  // m_dicScoreColliders alone would see no zones here.
  EXPECT_TRUE(node->m_dicScoreColliders.empty());
  for (const auto& e : ctrl->colliders) EXPECT_FALSE(e.collider->GetEnabled());
  EXPECT_EQ(node->transCenter->GetName(), "C");
  EXPECT_EQ(node->m_shape->openRigiBody, (std::vector<std::int32_t>{1}));
  // The countdown's end asks the battle mediator whether the round is over: a live real
  // target keeps it open; once that one is dead the match ends.
  TargetObject* live = manager->AddTarget(0, Make(Row(7, "Zoned")));
  ASSERT_NE(live, nullptr);
  ctrl->OnAutoDestory();
  EXPECT_FALSE(mediator->isMatchEnd);
  // The flag is set directly, without a hit, so no death animation or replacement takes part in
  // the decision.
  live->s_isDead = true;
  ctrl->OnAutoDestory();
  EXPECT_TRUE(mediator->isMatchEnd);

  auto other = Make(Row(4, "Ctrl"));
  other->targetCtrl->colliders[1].score = 0;
  // isRealTarget is worked out by InitData and stored. Changing an entry's score from -1 to 0 has
  // no effect on it until InitData runs again.
  other->InitData();
  EXPECT_TRUE(other->isRealTarget);
}

// The manager's round lookups over built nodes: hit zones of both kinds, ids, obstacles, real
// targets, and a round held open by a dead target whose replacement is still to come.
TEST_F(Build, RoundLookupsOverBuiltNodes) {
  TargetObject* zoned = manager->AddTarget(0, Make(Row(7, "Zoned")));
  TargetObject* bee = manager->AddTarget(0, Make(Row(3, "Ctrl")));
  ASSERT_TRUE(zoned && bee);
  // kCtrl gives no TcType, so the kind is set by hand; FoundObstacleTarget is expected to list the
  // bee, while foundRealTarget leaves it out because its entries score -1.
  bee->targetCtrl->TcType = kelvo::TargetController::ObstacleType::Bee;
  // Despite its name the member is read by position: [1] is the second pair of collider and index,
  // not a lookup of key 1.
  const engine::Collider* zone2 = zoned->m_dicScoreColliders[1].first.Get();
  EXPECT_EQ(manager->foundTarget(0, zone2), zoned);
  EXPECT_EQ(manager->foundTarget(0, bee->targetCtrl->colliders[1].collider.Get()), bee);
  // The same collider asked for under another round finds nothing: a lookup covers one round only,
  // so callers must pass the round the target was added to.
  EXPECT_EQ(manager->foundTarget(1, zone2), nullptr);
  // "x" belongs to the target's own node but is no hit zone, so it does not lead back to the
  // target.
  EXPECT_EQ(manager->foundTarget(0, zoned->FindNode("x")->GetGameObject()->GetComponent<engine::Collider>()), nullptr);
  EXPECT_EQ(manager->FindObject(0, bee->ID()), bee);
  EXPECT_EQ(manager->FindObject(2, bee->ID()), nullptr);
  EXPECT_EQ(manager->FoundObstacleTarget(0), std::vector<TargetObject*>{bee});
  EXPECT_EQ(manager->foundRealTarget(0), std::vector<TargetObject*>{zoned});
  // checkRoundTarget answers whether a round is finished. It is false while a real target lives;
  // the bee does not hold the round open.
  EXPECT_FALSE(manager->checkRoundTarget(0));
  zoned->s_isDead = true;
  EXPECT_TRUE(manager->foundRealTarget(0).empty());
  EXPECT_TRUE(manager->checkRoundTarget(0));
  // Editing the target's own copy of the row is enough: with DieRule 4 and a ReID the dead target
  // still owes a replacement, so the round goes from finished back to open.
  zoned->m_targetData.DieRule = 4;
  zoned->m_targetData.ReID = 5;
  EXPECT_FALSE(manager->checkRoundTarget(0));
  // A round without targets counts as finished.
  EXPECT_TRUE(manager->checkRoundTarget(1));
}

TEST_F(Build, ResourceNamesWithHash) {
  struct Case {
    const char* resource;
    bool builds;
    const char* overrideName;
    int type;
  };
  // Only text with exactly three pieces and a non-empty first one is split. "Zoned#robotCtrl#2"
  // loads template Zoned with the override name robotCtrl and type 2; a third piece that is no
  // number gives type 0 and the build still succeeds.
  const Case cases[] = {{"Zoned#robotCtrl#2", true, "robotCtrl", 2},
                        {"Zoned#robotCtrl#x", true, "robotCtrl", 0},
                        {"Zoned#robotCtrl", false, "", 0},   // two pieces: the whole text names the template
                        {"#Zoned#a", false, "", 0},          // a leading "#" keeps the whole text
                        {"Zoned#a#1#2", false, "", 0}};
  for (const Case& c : cases) {
    // A fresh capture for each case, so that the count of 1 below cannot include an error from the
    // case before.
    testsupport::LogCapture log;
    auto node = Make(Row(7, c.resource));
    EXPECT_EQ(node != nullptr, c.builds) << c.resource;
    if (node) {
      EXPECT_EQ(node->overrideName, c.overrideName);
      EXPECT_EQ(node->overrideType, c.type);
    } else {
      EXPECT_EQ(log.Count(engine::LogType::Error, "TargetData row 7"), 1) << log.Text();
      // The path in the error holds the unsplit text, such as Prefabs/Targets/Zoned#robotCtrl,
      // which proves that the whole name was used to look for the template.
      EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("Prefabs/Targets/") + c.resource)) << log.Text();
    }
  }
}

TEST_F(Build, ClipsWaitAndAutoPlay) {
  kelvo::TargetDataDefine row = Row(7, "Zoned");
  row.Hit = "Hit_wait";
  row.Death = "Die";
  row.CtrlAniFileName = "Move";
  // The second row below uses 129, which also contains 128 but has one more flag, and there
  // automatic play is off. A check for the 128 bit alone would therefore be wrong.
  row.Attrib = 128;
  auto node = Make(row);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->bWaitWhenHited);
  engine::Animation* hitDeath = node->m_aniHitDeath.Get();
  ASSERT_NE(hitDeath, nullptr);
  // Hit and death clips are stored under the fixed names "hit" and "death", whatever their files
  // are called. The control clip keeps its file name, so it is looked up as "Move".
  EXPECT_NE(hitDeath->GetState("hit"), nullptr);
  EXPECT_NE(hitDeath->GetState("death"), nullptr);
  engine::Animation* ctrl = node->m_aniEventCtrl.Get();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_TRUE(ctrl->playAutomatically);
  ASSERT_NE(ctrl->GetClip(), nullptr);
  EXPECT_EQ(ctrl->GetClip()->GetName(), "Move");
  EXPECT_FLOAT_EQ(TargetObject::GetAnimDuration("Die"), 0.75f);

  // There is no clip file with this spelling, and the target is built all the same; only the exact
  // ending "_wait" switches the waiting on.
  row.Hit = "Hit_Wait";  // case-sensitive
  row.Attrib = 129;
  auto other = Make(row);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->bWaitWhenHited);
  EXPECT_FALSE(other->m_aniEventCtrl->playAutomatically);
  // Without automatic play no default clip is set, but the state is still there, so the motion can
  // be started by name later.
  EXPECT_EQ(other->m_aniEventCtrl->GetClip(), nullptr);
  EXPECT_NE(other->m_aniEventCtrl->GetState("Move"), nullptr);
}

TEST_F(Build, DepthScalesWithTheFieldOfView) {
  auto node = Make(Row(7, "Zoned"));
  EXPECT_EQ(node->m_trans->GetLocalPosition(), glm::vec3(1, 2, 40));  // 50 degrees: factor 1
  Player().choosenFieldID = 2;                                       // 30 degrees
  auto narrow = Make(Row(7, "Zoned"));
  // The expected value uses the same function as the build, so this checks that the factor reaches
  // z, not the formula itself. The next check adds the direction: a narrower view must push the
  // target further away.
  EXPECT_NEAR(narrow->m_trans->GetLocalPosition().z, 40 * CameraMoveController::GetAspectFromFov(30), 1e-3f);
  EXPECT_GT(narrow->m_trans->GetLocalPosition().z, 40.0f);
  // No battle mediator: no level row, factor 1, no lists.
  const kelvo::TargetDataDefine row = Row(7, "Zoned");
  // Passing no mediator is allowed. The row's own z of 40 is kept even though level 2 is still
  // selected, because the level is reached only through the mediator.
  auto plain = TargetObject::GetTarget(nullptr, 0, nullptr, &row, group, "", manager.get());
  EXPECT_EQ(plain->m_trans->GetLocalPosition().z, 40.0f);
  EXPECT_TRUE(plain->m_shape->openRigiBody.empty());
}

TEST_F(Build, DistanceMarksTakeTheMarkOffsets) {
  struct Case {
    float rowX;
    const char* marks;
    glm::vec3 expected;
  };
  const Case cases[] = {{4, "30|50@6@1.5", {6, 1.5f, 40}},
                        {-4, "30|50@6@1.5", {-6, 1.5f, 40}},
                        {4, "30|50@6", {6, 0, 40}},
                        {4, "30|50", {4, 2, 40}}};
  for (const Case& c : cases) {
    auto node = Make(Row(30, "cmsdistancesign@30", {c.rowX, 2, 40}), c.marks);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isDistanceMark);
    EXPECT_TRUE(node->m_objShape->GetActiveSelf()) << "marks show at once";
    EXPECT_EQ(node->m_trans->GetLocalPosition(), c.expected) << c.marks;
    EXPECT_TRUE(node->m_dicScoreColliders.empty()) << "marks have no hit zones";
    // The text of the marks is shared by the whole class and not kept per target, so it is read
    // straight after the build that passed it in.
    EXPECT_EQ(TargetObject::mMarkable(), c.marks);
  }
  // This mark stands for 30 and is found wherever those two digits occur in the text, so a list of
  // distances must not hold a longer number that contains them, or the mark matches by mistake.
  auto mark = Make(Row(30, "cmsdistancesign@30"));
  EXPECT_TRUE(mark->theSpecDistance("30|50"));
  EXPECT_TRUE(mark->theSpecDistance("130"));  // a plain substring test
  EXPECT_FALSE(mark->theSpecDistance("50|90"));
  EXPECT_FALSE(mark->theSpecDistance(""));
}

TEST_F(Build, DamagedRowsAreSkippedWithOneError) {
  struct Case {
    kelvo::TargetDataDefine row;
    const char* why;
  };
  // Each row fails at a different stage: no such template, bad numbers, a template without
  // TargetData, and names that climb out of the template folder. "Sub/../../x" shows that a
  // leading folder does not get round that refusal.
  std::vector<Case> cases = {{Row(11, "Missing"), "no template"},
                             {Row(12, "Zoned", {1, 2}), "TargetPos"},
                             {Row(13, "Bare"), "has no TargetData"},
                             {Row(14, "../../settings"), "refused"},
                             {Row(15, "Sub/../../x"), "refused"}};
  // Row 12 now has two short vectors. It must still report one error only, and the one that names
  // TargetPos.
  cases[1].row.TargetRot = {0};
  // Taken before the loop so that an object left behind by a build that gave up halfway, as can
  // happen once a template like Bare has been loaded, shows up as a higher count afterwards.
  const std::size_t before = engine::GameObject::AllObjects(true).size();
  for (const Case& c : cases) {
    testsupport::LogCapture log;
    EXPECT_EQ(Make(c.row), nullptr) << c.why;
    // The total count and the count for this row are both 1, which together rule out a second
    // error that does not name the row.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Text();
    EXPECT_EQ(log.Count(engine::LogType::Error, "TargetData row " + std::to_string(c.row.ID)), 1) << log.Text();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, c.why)) << log.Text();
  }
  EXPECT_EQ(engine::GameObject::AllObjects(true).size(), before) << "nothing is left in the scene";
  testsupport::LogCapture log;
  // A null row is refused in the same way, but as there is no ID to report, the message says so
  // instead.
  EXPECT_EQ(TargetObject::GetTarget(nullptr, 0, mediator.get(), nullptr, group, "", manager.get()), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "no such row"), 1);
}

TEST(ShippedTargets, EveryRowBuildsAHiddenPlacedZonedNode) {
  // The fence is struck as a target (a zone of score 0), so it counts as a real one.
  const std::set<std::string> kScenery = {"Target_CrateAuto", "Target_DropCrate"};
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  kelvo::TableData& t = tables.Tables();
  // Without this an empty table would skip the loop, and the test would pass having checked no row
  // at all.
  ASSERT_FALSE(t.TargetData.empty());
  engine::GameObject* battleRoot = world.Create("ShootRootPanelCompared");
  battleRoot->AddComponent<ShootView>();
  ShootMediator mediator("ShootMediator", battleRoot);
  mediator.CurPlayer()->choosenFieldID = t.Level.begin()->ID;
  TargetManager manager{&mediator};
  // Taken from the same first level that was just selected for the player, so it is the factor the
  // builder applies to z.
  const float f = CameraMoveController::GetAspectFromFov(t.Level.begin()->fov);
  engine::Transform* group = world.Create("TargetGroup")->GetTransform();
  testsupport::LogCapture log;
  // Declared after the manager and mediator, so the nodes are destroyed before both. Keeping them
  // all until the end also means that the whole table is built side by side in one scene.
  std::vector<std::unique_ptr<TargetObject>> nodes;
  for (const kelvo::TargetDataDefine& row : t.TargetData) {
    // The marks text lists distances without any "@" offsets, so marks keep their row's position
    // and the placement check below holds for them as well as for targets.
    auto node = TargetObject::GetTarget(nullptr, 0, &mediator, &row, group, "30|50|70|90", &manager);
    ASSERT_NE(node, nullptr) << "row " << row.ID << ": " << log.Text();
    engine::Transform* root = node->m_trans.Get();
    EXPECT_EQ(root->GetParent(), group) << row.ID;
    EXPECT_EQ(root->GetLocalPosition(), glm::vec3(row.TargetPos[0], row.TargetPos[1], f * row.TargetPos[2])) << row.ID;
    if (node->isDistanceMark) {
      EXPECT_TRUE(node->m_objShape->GetActiveSelf()) << row.ID;
      EXPECT_FALSE(node->isRealTarget) << row.ID;
    } else {
      EXPECT_FALSE(node->m_objShape->GetActiveSelf()) << row.ID;
      // Shipped targets pay through their controller (rings, plates, props and special targets
      // alike). Scenery and carriers (a moving platform) score nothing and may have no zones; a
      // protected woman has zones but never scores.
      const std::vector<engine::Collider*> zones = node->HitColliders();
      const kelvo::TargetController* ctrl = node->targetCtrl.Get();
      const bool woman = ctrl && ctrl->TcType == kelvo::TargetController::ObstacleType::Woman;
      const bool scenery = kScenery.count(row.ResourceName) > 0;
      if (woman || scenery) {
        EXPECT_FALSE(node->isRealTarget) << row.ID;
      }
      // Read together with the next line this is a rule in both directions: a target that is not
      // real has no zones unless it is a woman or scenery, and a real one has at least one zone to
      // hit.
      EXPECT_TRUE(node->isRealTarget || zones.empty() || woman || scenery) << row.ID;
      EXPECT_TRUE(!node->isRealTarget || !zones.empty()) << row.ID;
      if (node->isRealTarget) {
        EXPECT_NE(ctrl, nullptr) << row.ID;
      }
      for (const engine::Collider* collider : zones) EXPECT_FALSE(collider->GetEnabled()) << row.ID;
    }
    if (!row.Death.empty()) {
      EXPECT_NE(node->m_aniHitDeath->GetState("death"), nullptr) << row.ID << " " << row.Death;
    }
    if (!row.CtrlAniFileName.empty()) {
      // The state has the clip's file name here, while the death clip above is found under the
      // fixed name "death".
      EXPECT_NE(node->m_aniEventCtrl->GetState(row.CtrlAniFileName), nullptr) << row.ID;
    }
    nodes.push_back(std::move(node));
  }
  // One capture spans the whole loop, so an error from any row counts, even if that row still
  // produced a node.
  EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Text();

  // A damaged row among them is skipped with one error naming it.
  kelvo::TargetDataDefine damaged = *t.TargetData.begin();
  // The copy gets an ID of its own so that the error can be matched to this row and not to the
  // healthy one it was copied from. The capture held no errors just before, so the total of 1
  // belongs to this build.
  damaged.ID = 99999;
  damaged.TargetPos = {1.0f};
  EXPECT_EQ(TargetObject::GetTarget(nullptr, 0, &mediator, &damaged, group, "", &manager), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "TargetData row 99999"), 1);
}
