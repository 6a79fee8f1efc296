/*
 * Pins string parsing, scene jumps and searches in the transform tree. The parsing checks stand
 * alone, and the jump test follows a change through the state machine to a registered receiver.
 * The hierarchy test builds one tree and keeps altering it, so its later checks depend on the
 * moves made before them.
 */
#include "game/core/OrrinUtils.h"

#include <gtest/gtest.h>

#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/FSM/LevelChanged.h"
#include "support/TestWorld.h"

TEST(OrrinUtils, NameParsingTable) {
  EXPECT_EQ(OrrinUtils::getAssetName("BG/meadow.ab"), "meadow");
  EXPECT_EQ(OrrinUtils::getAssetName("meadow.ab"), "meadow");
  // The folders go, and so does every repeated ".ab" ending.
  EXPECT_EQ(OrrinUtils::getAssetName("a/b/x.ab.ab"), "x");

  // `asset` is the part after the separator and `handle` the part before it. Both are nullopt
  // unless the text holds exactly one separator.
  struct Split {
    const char* text;
    std::optional<std::string> asset, handle;
  };
  // In "@tail" the separator still splits the text in two, so the handle is an empty string and
  // not nullopt.
  const Split splits[] = {
      {"bundle@asset", "asset", "bundle"},
      {"plain", std::nullopt, std::nullopt},
      {"a@b@c", std::nullopt, std::nullopt},
      {"@tail", "tail", ""},
  };
  for (const auto& s : splits) {
    EXPECT_EQ(OrrinUtils::findAssetName(s.text, '@'), s.asset) << s.text;
    EXPECT_EQ(OrrinUtils::findDefaultHandle(s.text, '@'), s.handle) << s.text;
  }
  EXPECT_EQ(OrrinUtils::findAssetName("clip#idle", '#'), "idle");

  EXPECT_TRUE(OrrinUtils::isNullOrEmprty(nullptr));
  EXPECT_TRUE(OrrinUtils::isNullOrEmprty(""));
  EXPECT_TRUE(OrrinUtils::isNullOrEmprty("NoNe"));
  EXPECT_FALSE(OrrinUtils::isNullOrEmprty("nones"));

  // Missing or unreadable parts become 0 and parts after the third are dropped, so "1,2" gives (1,
  // 2, 0) and the 9 below is ignored.
  EXPECT_EQ(OrrinUtils::toVec3("1,2"), glm::vec3(1, 2, 0));
  EXPECT_EQ(OrrinUtils::toVec3("a,2,3"), glm::vec3(0, 2, 3));
  EXPECT_EQ(OrrinUtils::toVec3("1.5,-2,3,9"), glm::vec3(1.5f, -2, 3));
  EXPECT_EQ(OrrinUtils::toVec3(""), glm::vec3(0));
}

TEST(OrrinUtils, JumpToSceneRecordsTheChange) {
  struct Music : KT::FSM::IGameState {
    std::string seen;
    void OnLogin(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
    void OnMuteChanged(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
    void OnLevelChanged(KT::FSM::StateParam<KT::FSM::GameState>& p) override {
      // The cast throws std::bad_any_cast if the payload is not a LevelChanged, so this checks its
      // type as well as its value.
      seen = std::any_cast<KT::FSM::LevelChanged>(p.obj).targetLevel;
    }
  } music;
  KT::FSM::GamePlayFSM fsm;
  // The receiver has to be registered before the jump to hear of it. It is declared ahead of `fsm`
  // and so outlives it.
  fsm.registerStateReceiver(&music);
  OrrinUtils::JumpToScene(nullptr, "Splash", "Game");  // nothing
  OrrinUtils::JumpToScene(&fsm, "Splash", "");         // nothing
  // Neither a null machine nor an empty target may leave a half-made change behind.
  EXPECT_EQ(fsm.NowState(), KT::FSM::GameState::None);
  OrrinUtils::JumpToScene(&fsm, "Splash", "Bake_1");
  EXPECT_EQ(fsm.NowState(), KT::FSM::GameState::LevelChanged);
  EXPECT_EQ(fsm.LastScene(), "Splash");
  EXPECT_EQ(fsm.CurScene(), "Bake_1");
  EXPECT_EQ(music.seen, "Bake_1");
}

TEST(OrrinUtils, HierarchySearchAndReparenting) {
  testsupport::TestWorld world;
  auto* root = world.Create("root");
  auto* a = world.Create("a");
  auto* target1 = world.Create("t");
  auto* deep = world.Create("t");  // below a match: not reached
  auto* b = world.Create("b");
  auto* target2 = world.Create("t");
  // Builds root > a > t > t and root > b > t: one match hidden below another, and a further match
  // in a second branch.
  a->GetTransform()->SetParent(root->GetTransform());
  target1->GetTransform()->SetParent(a->GetTransform());
  deep->GetTransform()->SetParent(target1->GetTransform());
  b->GetTransform()->SetParent(root->GetTransform());
  target2->GetTransform()->SetParent(b->GetTransform());

  EXPECT_EQ(OrrinUtils::FindChild(root->GetTransform(), "t"), target1->GetTransform());
  // The search includes the transform it starts from, not just its descendants.
  EXPECT_EQ(OrrinUtils::FindChild(root->GetTransform(), "root"), root->GetTransform());
  EXPECT_EQ(OrrinUtils::FindChild(root->GetTransform(), ""), nullptr);
  EXPECT_EQ(OrrinUtils::FindChild(nullptr, "t"), nullptr);
  std::vector<engine::Transform*> all;
  // The walk does not go below a match, so three objects named "t" give two results, in child
  // order.
  OrrinUtils::FindChilds(root->GetTransform(), "t", all);
  EXPECT_EQ(all, (std::vector<engine::Transform*>{target1->GetTransform(), target2->GetTransform()}));

  // AddChild keeps the local pose and hands down the parent's layer.
  auto* holder = world.Create("holder");
  holder->SetLayer(5);
  holder->GetTransform()->SetLocalPosition({10, 0, 0});
  // The parent sits at x = 10, so keeping the local pose moves the object to (11, 2, 3) in the
  // world.
  b->GetTransform()->SetLocalPosition({1, 2, 3});
  OrrinUtils::AddChild(b->GetTransform(), holder->GetTransform());
  EXPECT_EQ(b->GetTransform()->GetParent(), holder->GetTransform());
  EXPECT_EQ(b->GetTransform()->GetLocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(b->GetLayer(), 5);
  // The layer goes down the whole moved subtree, not just to its top object.
  EXPECT_EQ(target2->GetLayer(), 5);
  std::vector<engine::GameObject*> onLayer;
  OrrinUtils::FindChildren(holder, 5, onLayer);
  // `b` and `target2` are on layer 5 too, but they lie below `holder`, and the search stops at a
  // match.
  EXPECT_EQ(onLayer, std::vector<engine::GameObject*>{holder});
  OrrinUtils::AddChild(nullptr, holder->GetTransform());

  OrrinUtils::DeleteChild(root->GetTransform(), "t");
  EXPECT_TRUE(target1->IsDestroyed());
  EXPECT_FALSE(target2->IsDestroyed());  // moved away under holder
  OrrinUtils::SafeDestroy(nullptr);
}
