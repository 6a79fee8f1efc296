// The wave HUD, driven by the battle data source's wave messages: counter, markers sliding for
// the length of each target's control clip, off-screen arrows on the side of their target, the
// wave kill, the next wave's rebuild and the return of every piece at exit.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "LevelFlowWorld.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Core/Math.h"
#include "engine/Render/Camera.h"
#include "engine/Resources/Resources.h"
#include "game/battle_ui/FrisbeeUIPanelController.h"
#include "game/shooting/HudLookups.h"
#include "game/targets/TargetObject.h"

using levelflowtest::LevelFlowWorld;
using levelflowtest::Tag;
using Msg = Vanto::GlobalConstans::UIMessageContent;
using Panel = FrisbeeUIPanelController;

namespace {

// A wave HUD over a camera at the origin looking along z, with targets whose control clip
// lasts 1.5 s ("UI/Clips/WaveBannerAni").
struct WaveHud {
  WaveHud() {
    engine::GameObject* cam = w.world.Create("Main Camera");
    BattleDataSource::Instance().mainCamera = cam->AddComponent<engine::Camera>();
    w.ui->OpenControllerr<Panel>(Tag::FrisbeeUI);
    panel = dynamic_cast<Panel*>(w.ui->FindController(Tag::FrisbeeUI));
  }
  TargetObject* Target(glm::vec3 at, float delay, float speed) {
    engine::GameObject* go = w.world.Create("Target");
    go->GetTransform()->SetPosition(at);
    auto* anim = go->AddComponent<engine::Animation>();
    anim->AddClip(engine::Resources::Load<engine::AnimationClip>("UI/Clips/WaveBannerAni"), "Move");
    auto t = std::make_unique<TargetObject>();
    t->m_transArrowRoot = go->GetTransform();
    t->m_aniEventCtrl = anim;
    t->m_targetData.CtrlAniFileName = "Move";
    t->m_targetData.CtrlAniStartDelay = delay;
    t->m_targetData.CtrlAniSpeed = speed;
    targets.push_back(std::move(t));
    return targets.back().get();
  }
  // A wave starts as the battle view starts it: banner, then the wave's data.
  void StartWave(int wave, const std::vector<TargetObject*>& list) {
    BattleDataSource& battle = BattleDataSource::Instance();
    battle.wave(wave);
    battle.frisbeeObjList.assign(list.begin(), list.end());
    battle.currRoundTargetCount = battle.residueTargetCount = static_cast<int>(list.size());
    w.ui->SendControllerMessage(Msg::InitFrisbeeData);
  }
  std::string Counter() const {
    return hud::ComponentAt<engine::Text>(panel->Root(), "FrisbeeUI/WaveNumberText")->text;
  }
  engine::GameObject* Child(const char* path) const { return hud::ChildAt(panel->Root(), path); }
  static int Parked(Tag tag) {
    return Vanto::ObjectPool::Instance()->ParkedCount(
        {Vanto::ObjectPool::PoolType::UI_Game, Vanto::GlobalConstans::Name(tag)});
  }

  LevelFlowWorld w;
  Panel* panel = nullptr;
  std::vector<std::unique_ptr<TargetObject>> targets;
};

// Whether the transform is turned by `degrees` about the vertical axis.
bool Turned(const engine::Transform* t, float degrees) {
  return std::abs(glm::dot(t->GetLocalRotation(), engine::math::Euler({0, degrees, 0}))) > 0.9999f;
}

int ActiveChildren(engine::GameObject* go) {
  int n = 0;
  for (int i = 0; i < go->GetTransform()->GetChildCount(); ++i)
    n += go->GetTransform()->GetChild(i)->GetGameObject()->GetActiveSelf() ? 1 : 0;
  return n;
}

}  // namespace

TEST(WaveHud, ArrowSides) {
  const struct {
    float x;
    bool off;
    float turn, localX;
  } cases[] = {{-0.3f, true, 0, -320}, {0.0f, true, 0, -320},  {0.5f, false, 0, 0},
               {0.999f, false, 0, 0},  {1.0f, true, 180, 320}, {2.5f, true, 180, 320}};
  for (const auto& c : cases) {
    const Panel::ArrowPlace p = Panel::PlaceArrow({c.x, 0.75f, 10.0f}, 640, 1136);
    EXPECT_EQ(p.offScreen, c.off) << c.x;
    if (!c.off) continue;
    EXPECT_EQ(p.turn, c.turn) << c.x;
    EXPECT_EQ(p.localPosition, glm::vec3(c.localX, 0.25f * 1136, 0)) << c.x;
  }
}

// A wave of three: 3/3, markers at the left end, arrows 1, 2, 3 that wait for the start delay;
// then the left and right targets' arrows stand at their edges and the one in view goes for
// good; a kill takes the counter to 2/3 and removes that target's marker and arrow; the others'
// markers cross the 320-wide track in the clip's 1.5 s.
TEST(WaveHud, WaveOfThreeWithAKill) {
  WaveHud h;
  EXPECT_FALSE(h.Child("FrisbeeUI")->GetActiveSelf());
  TargetObject* left = h.Target({-50, 0, 10}, 0.5f, 1.0f);
  TargetObject* right = h.Target({50, 3, 10}, 0.5f, 1.0f);
  TargetObject* inView = h.Target({0, 0, 10}, 0.5f, 1.0f);
  h.StartWave(0, {left, right, inView});
  EXPECT_TRUE(h.Child("GO")->GetActiveSelf());
  EXPECT_EQ(hud::ComponentAt<engine::Text>(h.panel->Root(), "GO/wave/Bg/Number")->text, "1");
  EXPECT_TRUE(h.Child("FrisbeeUI")->GetActiveSelf());
  EXPECT_EQ(h.Counter(), "3/3");
  ASSERT_EQ(h.panel->Markers().size(), 3u);
  ASSERT_EQ(h.panel->Arrows().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(h.panel->Markers()[i]->GetLocalPosition().x, -160.0f);
    const Panel::ArrowData& a = h.panel->Arrows()[i];
    EXPECT_FALSE(a.isEnable);
    EXPECT_EQ(a.text->GetGameObject()->GetComponent<engine::Text>()->text, std::to_string(i + 1));
  }

  h.w.world.StepSeconds(0.55);
  const auto& arrows = h.panel->Arrows();
  EXPECT_TRUE(arrows[0].isEnable);
  EXPECT_TRUE(arrows[0].root->GetGameObject()->GetActiveSelf());
  EXPECT_FLOAT_EQ(arrows[0].root->GetLocalPosition().x, -320.0f);
  EXPECT_TRUE(Turned(arrows[0].root.Get(), 0));
  EXPECT_FLOAT_EQ(arrows[1].root->GetLocalPosition().x, 320.0f);
  EXPECT_TRUE(Turned(arrows[1].root.Get(), 180));
  EXPECT_TRUE(Turned(arrows[1].text.Get(), 180));
  const glm::vec3 v = BattleDataSource::Instance().mainCamera->WorldToViewportPoint({50, 3, 10});
  EXPECT_NEAR(arrows[1].root->GetLocalPosition().y, (v.y - 0.5f) * 1136.0f, 0.01f);
  EXPECT_GT(arrows[1].root->GetLocalPosition().y, 0.0f);  // the target stands above the view's centre
  EXPECT_FALSE(arrows[2].isEnable);
  EXPECT_FALSE(arrows[2].root->GetGameObject()->GetActiveSelf());
  inView->m_transArrowRoot->SetPosition({-50, 0, 10});  // moving out again does not bring it back
  h.w.world.Step();
  EXPECT_FALSE(arrows[2].root->GetGameObject()->GetActiveSelf());

  right->s_isDead = true;
  BattleDataSource::Instance().UpdateFrisbeeObjListData();
  EXPECT_EQ(h.Counter(), "2/3");
  EXPECT_FALSE(h.panel->Markers()[1]->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(arrows[1].root->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(arrows[1].isEnable);
  EXPECT_TRUE(h.panel->Markers()[0]->GetGameObject()->GetActiveSelf());

  const float killedAt = h.panel->Markers()[1]->GetLocalPosition().x;
  h.w.world.StepSeconds(1.6);
  EXPECT_FLOAT_EQ(h.panel->Markers()[0]->GetLocalPosition().x, 160.0f);
  EXPECT_FLOAT_EQ(h.panel->Markers()[1]->GetLocalPosition().x, killedAt);  // its slide was cancelled
  EXPECT_FALSE(h.Child("GO")->GetActiveSelf());                            // the 1.5 s banner is over
}

// The next wave replaces every piece (the old ones go back to the pool); a target whose speed is
// 0 keeps its marker at the left end instead of dividing by zero; leaving mid-wave returns all.
TEST(WaveHud, NextWaveAndExit) {
  WaveHud h;
  h.StartWave(0, {h.Target({-50, 0, 10}, 0, 1), h.Target({50, 0, 10}, 0, 1)});
  h.w.world.StepSeconds(0.3);
  TargetObject* still = h.Target({-50, 0, 10}, 0.0f, 0.0f);
  TargetObject* slowed = h.Target({-50, 0, 10}, 0.0f, 1.0f);
  slowed->animSpeedRatio = 0.0f;
  h.StartWave(1, {still, slowed});
  EXPECT_EQ(hud::ComponentAt<engine::Text>(h.panel->Root(), "GO/wave/Bg/Number")->text, "2");
  EXPECT_EQ(h.Counter(), "2/2");
  EXPECT_EQ(ActiveChildren(h.Child("FrisbeeUI/Line/FrisbeeList")), 2);  // the first wave's are gone
  h.w.world.StepSeconds(2.0);
  for (const auto& marker : h.panel->Markers()) EXPECT_FLOAT_EQ(marker->GetLocalPosition().x, -160.0f);

  h.StartWave(2, {h.Target({-50, 0, 10}, 5.0f, 1.0f)});
  BattleDataSource::Instance().CloseBattleUI();
  EXPECT_TRUE(h.panel->Markers().empty());
  EXPECT_TRUE(h.panel->Arrows().empty());
  EXPECT_EQ(WaveHud::Parked(Tag::FrisbeeItem), 2);  // every piece made, all back
  EXPECT_EQ(WaveHud::Parked(Tag::EnterArrow), 2);
  h.w.world.StepSeconds(6.0);  // no delay left running reaches a parked piece
  EXPECT_EQ(WaveHud::Parked(Tag::FrisbeeItem), 2);
  EXPECT_EQ(ActiveChildren(h.Child("FrisbeeUI/Line/FrisbeeList")), 0);
}
