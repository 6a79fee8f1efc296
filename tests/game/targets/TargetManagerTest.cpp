// Loading a level's targets from small tables over the shipped templates: distance marks and
// their grey, trees with children and depths, successor chains, the miss catcher, data cycles,
// and the shuffled random group at round start.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Renderer.h"
#include "game/core/CameraMoveController.h"
#include "game/data/ShootData.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"
#include "game/targets/RoundTarget.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetRendererGather.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"
#include "tests/game/targets/ShippedSettings.h"

namespace {

constexpr int FOV = 40;

// A target row on a shipped template; `extra` adds or overrides columns.
std::string Row(int id, const std::string& resource, float z = 0.0f, const std::string& extra = "") {
  const bool attrib = extra.find("\"Attrib\"") != std::string::npos;
  return std::string("{\"ID\": ") + std::to_string(id) + ", \"ResourceName\": \"" + resource +
         "\", \"Life\": 1, " + (attrib ? "" : "\"Attrib\": 2, ") +
         std::string("\"Scale\": 1.0, \"TargetPos\": [1, 1, ") + std::to_string(z) +
         "], \"TargetRot\": [0, 0, 0]" + (extra.empty() ? "" : ", " + extra) + "}";
}

std::string Mark(int id) {
  return Row(id, std::string("cmsdistancesign@") + std::to_string(id < 0 ? -id : id), 0, "\"Attrib\": 0");
}

std::string Join(const std::vector<std::string>& rows) {
  std::string out = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) out += (i ? ", " : "") + rows[i];
  return out + "]";
}

// Group rows of group 1 naming these target rows, in order.
std::string Group(const std::vector<int>& ids) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < ids.size(); ++i)
    rows.push_back(std::string("{\"ID\": ") + std::to_string(i + 1) +
                   std::string(", \"GroupID\": 1, \"TargetID\": ") + std::to_string(ids[i]) + "}");
  return Join(rows);
}

std::vector<int> Ids(const std::vector<TargetObject*>& nodes) {
  std::vector<int> out;
  for (const TargetObject* t : nodes) out.push_back(t->m_targetData.ID);
  return out;
}

bool Greyed(const TargetObject* mark) {
  const TargetRendererGather* g = mark->customerRenderer();
  engine::Renderer* r = g && !g->Renderers.empty() ? g->Renderers.front().Get() : nullptr;
  engine::Material* m = r ? r->GetSharedMaterial() : nullptr;
  return m && m->IsKeywordEnabled("GRAY_ON") && !m->IsKeywordEnabled("GRAY_OFF");
}

// Level 1 of the given constraint and rounds, its battle mediator on a battle root, and the
// manager the battle view makes and loads; the view's target root "TargetGroup" stands at the
// level row's depth 5. Load() loads the level again, which rebuilds it from scratch.
class Loading : public ::testing::Test {
 protected:
  void Use(const std::vector<std::string>& targetRows, const std::vector<int>& groupIds,
           const std::string& roundTargetIds = "", int constraint = 2) {
    tables.emplace(std::initializer_list<std::pair<std::string, std::string>>{
        {"Level", std::string("[{\"ID\": 1, \"posZ\": 5, \"fov\": ") + std::to_string(FOV) + ", \"roundTargetIds\": \"" +
                      roundTargetIds + "\"}]"},
        {"ChallengeData", std::string("[{\"ID\": 1, \"ConstraintType\": ") + std::to_string(constraint) +
                              ", \"Condition\": [1, 2, 3]}]"},
        {"FieldData", R"([{"ID": 1, "RoundFactorGroupID": 1, "FieldShapeID": 1}])"},
        {"FieldShapeData", R"([{"ID": 1}])"},
        {"TargetData", Join(targetRows)},
        {"TargetGroup", Group(groupIds)}});
    ASSERT_TRUE(tables->Ok()) << tables->Error();
    Battle(1);
  }
  // A battle root for the level on the installed tables.
  void Battle(int level) {
    // A case of a table test starts on a fresh battle root.
    if (view) engine::Object::DestroyImmediate(view->GetGameObject());
    if (group) engine::Object::DestroyImmediate(group->GetGameObject());
    mediator.reset();
    engine::GameObject* root = world.Create("ShootRootPanelCompared");
    view = root->AddComponent<ShootView>();
    mediator = std::make_unique<ShootMediator>("ShootMediator", root);
    mediator->CurPlayer()->choosenFieldID = level;
    mediator->OnInit();  // reads the challenge; the view makes its target root and the manager
    manager = view->targetMgr;
    group = view->transTarget.Get();
    ASSERT_TRUE(manager && group);
  }
  void Load(const std::string& marks = "") { manager->load(1, marks, nullptr); }
  TargetObject* Node(int id, int round = 0) const {
    for (TargetObject* t : manager->GetRoundTargets(round))
      if (t->m_targetData.ID == id) return t;
    return nullptr;
  }

  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  std::optional<testsupport::TableFixture> tables;
  std::unique_ptr<ShootMediator> mediator;
  ShootView* view = nullptr;
  engine::Transform* group = nullptr;
  std::shared_ptr<TargetManager> manager;
};

}  // namespace

// Every mark up to the farthest listed distance is built in round -1 (and its mirror row -d
// where one exists); those whose digits the text does not contain are greyed, by a plain
// substring test, so "130" keeps 30 bright. Offsets after "@" are no distances.
TEST_F(Loading, DistanceMarks) {
  std::vector<std::string> rows;
  for (int d = 30; d <= 130; d += 20) rows.push_back(Mark(d));
  rows.push_back(Mark(-30));
  Use(rows, {});
  struct Case {
    std::string text;
    std::vector<int> built, greyed;
    float x;
  };
  const Case cases[] = {
      {"50|90", {30, -30, 50, 70, 90}, {30, -30, 70}, 1.0f},
      {"130", {30, -30, 50, 70, 90, 110, 130}, {50, 70, 90, 110}, 1.0f},
      {"50|90@12", {30, -30, 50, 70, 90}, {30, -30, 70}, 12.0f},
      {"none", {}, {}, 0.0f},
      {"50|x", {}, {}, 0.0f},  // a malformed text builds no marks, with one error
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testsupport::LogCapture log;
    manager = TargetManager::Instance(mediator.get());
    Load(c.text);
    const std::vector<TargetObject*> marks = manager->GetRoundTargets(-1);
    EXPECT_EQ(Ids(marks), c.built);
    std::vector<int> greyed;
    for (TargetObject* t : marks) {
      if (Greyed(t)) greyed.push_back(t->m_targetData.ID);
      EXPECT_TRUE(t->m_objShape->GetActiveSelf());
      EXPECT_FLOAT_EQ(t->m_trans->GetLocalPosition().x, c.x);
    }
    EXPECT_EQ(greyed, c.greyed);
    EXPECT_EQ(log.Count(engine::LogType::Error), c.text == "50|x" ? 1 : 0) << log.Text();
  }
}

// "12#none#13" with cNode "top": child 12 hangs under the root's "top", the placeholder is
// skipped, child 13 (no node named for it) hangs under the target root. A tree root records
// the target root's depth, a child the depth of its parent node plus its row's z.
TEST_F(Loading, ChildrenHangByNodeAndRecordDepths) {
  Use({Row(10, "Target_Board", 20, R"("Child": "12#none#13", "cNode": "top")"), Row(12, "Target_Plate", 3),
       Row(13, "Target_Plate", 7)},
      {10});
  Load();
  EXPECT_EQ(Ids(manager->targets), (std::vector<int>{10, 12, 13}));
  TargetObject* board = Node(10);
  TargetObject* a = Node(12);
  TargetObject* b = Node(13);
  ASSERT_TRUE(board && a && b);
  engine::Transform* top = board->m_trans->Find("top");
  EXPECT_EQ(a->m_trans->GetParent(), top);
  EXPECT_EQ(b->m_trans->GetParent(), group);
  EXPECT_EQ(a->FatherObj.Get(), board);
  EXPECT_EQ(b->FatherObj.Get(), board);
  const float topZ = 5.0f + CameraMoveController::GetAspectFromFov(FOV) * 20.0f;
  EXPECT_FLOAT_EQ(top->GetPosition().z, topZ);
  EXPECT_FLOAT_EQ(manager->Max_Target_Z(), topZ + 3.0f);  // not the root's own depth
  EXPECT_FLOAT_EQ(manager->Min_Target_Z(), 5.0f);
  EXPECT_FLOAT_EQ(manager->get_Max_Tractor_Z(), topZ + 23.0f);
}

// A DieRule 1 or 2 row builds its successor at once, in its round, linked to it and parked;
// the link takes the first unlinked node of that row in build order. A DieRule 1 successor
// stays parked when its predecessor dies and the round starts again.
TEST_F(Loading, SuccessorsParkedAndLinked) {
  const glm::vec3 parked{0, -50, -50};
  Use({Row(20, "Target_Plate", 0, R"("DieRule": 2, "ReID": 40)"), Row(40, "Target_Ring"),
       Row(21, "Target_Plate", 0, R"("DieRule": 1, "ReID": 41)"), Row(41, "Target_Ring")},
      {40, 20, 21}, "40&20|21");
  Load();
  EXPECT_EQ(Ids(manager->GetRoundTargets(0)), (std::vector<int>{40, 20, 40}));
  EXPECT_EQ(Ids(manager->GetRoundTargets(1)), (std::vector<int>{21, 41}));
  const std::vector<TargetObject*> r0 = manager->GetRoundTargets(0);
  EXPECT_EQ(r0[1]->nextTarObj.Get(), r0[0]);  // the earlier row-40 node
  EXPECT_EQ(r0[0]->prevTarObj.Get(), r0[1]);
  EXPECT_EQ(r0[0]->m_trans->GetPosition(), parked);
  EXPECT_FALSE(r0[2]->prevTarObj);
  EXPECT_NE(r0[2]->m_trans->GetPosition(), parked);

  TargetObject* first = Node(21, 1);
  TargetObject* next = Node(41, 1);
  ASSERT_TRUE(first && next);
  EXPECT_EQ(first->nextTarObj.Get(), next);
  EXPECT_EQ(next->m_trans->GetPosition(), parked);
  manager->showRoundTarget(1);
  auto shot = ShootData::GetData({}, {}, 1, {}, {}, {}, {}, 0.0f);
  ShootResult hit;
  hit.id = first->ID();
  first->MultiOnCollider(*shot, hit, 0);
  ASSERT_TRUE(first->IsDead());
  manager->showRoundTarget(1);
  EXPECT_EQ(next->m_trans->GetPosition(), parked);
  EXPECT_EQ(first->nextTarObj.Get(), next);
}

// The catcher stands under the target root MISS_DISTANCE behind the farthest depth: from 200
// on a timed level, 220 on a level with a round table, else the farthest target.
TEST_F(Loading, MissCatcherBehindTheFarthestTarget) {
  struct Case {
    int constraint;
    std::string rounds;
    float childZ, expected;
  };
  const Case cases[] = {{1, "", 40, 330}, {2, "10", 40, 350}, {2, "", 40, 175}, {1, "", 250, 385}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Use({Row(10, "Target_Board", 0, R"("Child": "12", "cNode": "top")"), Row(12, "Target_Plate", c.childZ)},
        {10}, c.rounds, c.constraint);
    Load();
    ASSERT_TRUE(manager->missColl);
    engine::Transform* catcher = manager->missColl->GetTransform();
    EXPECT_EQ(catcher->GetParent(), group);
    EXPECT_FLOAT_EQ(catcher->GetLocalPosition().z, c.expected);
  }
}

// Data that would build without end: each load ends, with one error, and no successor ring.
TEST_F(Loading, CyclesEndWithOneError) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::size_t nodes;
  };
  const Case cases[] = {
      {"ReID cycle",
       {Row(50, "Target_Plate", 0, R"("DieRule": 2, "ReID": 51)"),
        Row(51, "Target_Plate", 0, R"("DieRule": 2, "ReID": 50)")},
       2},
      {"own successor", {Row(50, "Target_Plate", 0, R"("DieRule": 1, "ReID": 50)")}, 1},
      {"child names an ancestor",
       {Row(50, "Target_Board", 0, R"("Child": "51", "cNode": "top")"),
        Row(51, "Target_Board", 0, R"("Child": "50", "cNode": "top")")},
       2},
      {"unknown DieRule", {Row(50, "Target_Plate", 0, R"("DieRule": 7, "ReID": 50)")}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use(c.rows, {50});
    testsupport::LogCapture log;
    Load();
    EXPECT_EQ(manager->targets.size(), c.nodes);
    EXPECT_EQ(log.Count(engine::LogType::Error, "TargetManager:"), 1) << log.Text();
    for (TargetObject* t : manager->targets) {
      std::size_t steps = 0;
      for (TargetObject* n = t->nextTarObj.Get(); n && steps <= c.nodes; n = n->nextTarObj.Get()) ++steps;
      EXPECT_LE(steps, c.nodes);
    }
  }
}

// The random group is shuffled from the run's generator; each round start with a group shows
// the next position (one counter for the level) and sets the others waiting.
TEST_F(Loading, RandomOneOrderWithAFixedSeed) {
  const char* random = R"("Attrib": 64)";
  Use({Row(61, "Target_Plate", 0, random), Row(62, "Target_Plate", 0, random),
       Row(63, "Target_Plate", 0, random), Row(64, "Target_Plate", 0, random), Row(65, "Target_Plate")},
      {61, 62, 63, 64, 65}, "61&62&63&65|64");
  engine::Random::InitState(7);
  Load();
  const std::vector<TargetObject*> order = manager->roundRandomTargets[0];
  EXPECT_EQ(Ids(order), (std::vector<int>{63, 61, 62}));
  EXPECT_EQ(manager->mCurRandomIdx, 0);
  const std::pair<int, int> starts[] = {{0, 1}, {0, 2}, {1, 0}, {0, 1}};
  for (const auto& [round, shown] : starts) {
    manager->showRoundTarget(round);
    EXPECT_EQ(manager->mCurRandomIdx, shown);
    if (round != 0) continue;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(order[i]->IsWait, i != shown) << i;
      EXPECT_TRUE(order[i]->m_objShape->GetActiveSelf());
    }
  }
}

// Every shipped level builds each of its group rows into the round its level row names, its
// marks into round -1 and the catcher behind them, without an error; loading the next level
// destroys the previous one's targets. Prints the load time of the largest level.
TEST_F(Loading, EveryShippedLevelLoads) {
  tables.emplace(testsupport::TableFixture::Shipped());
  ASSERT_TRUE(tables->Ok()) << tables->Error();
  const kelvo::TableData& t = tables->Tables();
  auto loadLevel = [this](int level) {
    mediator->CurPlayer()->choosenFieldID = level;
    mediator->OnInit();  // the battle view makes the level's manager and loads the level
    manager = view->targetMgr;
    group = view->transTarget.Get();
  };
  Battle(t.Level.begin()->ID);
  testsupport::LogCapture log;
  engine::Ref<engine::GameObject> previous;
  int largest = 0;
  std::size_t largestNodes = 0;
  for (const kelvo::LevelDefine& level : t.Level) {
    SCOPED_TRACE(level.ID);
    loadLevel(level.ID);
    EXPECT_FALSE(previous);
    const auto rounds = RoundTarget::GetRoundTargetDict(level.roundTargetIds);
    ASSERT_TRUE(rounds);
    int groups = 0;
    for (const kelvo::TargetGroupDefine& g : t.TargetGroup) {
      if (g.GroupID != level.ID) continue;
      ++groups;
      const auto round = rounds->find(g.TargetID);
      EXPECT_NE(Node(g.TargetID, round == rounds->end() ? 0 : round->second), nullptr)
          << "row " << g.TargetID;
    }
    EXPECT_GT(groups, 0);
    EXPECT_FALSE(manager->GetRoundTargets(-1).empty());
    EXPECT_FALSE(manager->foundRealTarget(0).empty());
    ASSERT_TRUE(manager->missColl);
    EXPECT_EQ(manager->missColl->GetTransform()->GetParent(), group);
    EXPECT_FLOAT_EQ(manager->missColl->GetTransform()->GetLocalPosition().z,
                    manager->Max_Target_Z() + TargetManager::MISS_DISTANCE);
    previous = manager->targets.front()->m_objShape.Get();
    if (manager->targets.size() > largestNodes) {
      largestNodes = manager->targets.size();
      largest = level.ID;
    }
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Text();

  std::vector<double> ms;
  for (int i = 0; i < 9; ++i) {
    const auto start = std::chrono::steady_clock::now();
    loadLevel(largest);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + 4, ms.end());
  std::cout << "[ TIMING ] level " << largest << " (" << largestNodes << " target nodes) loads in " << ms[4]
            << " ms (median of 9, the battle view's set-up included)\n";
  RecordProperty("largest_level_load_ms", std::to_string(ms[4]));
}
