// The round tip after a shot, reached through the battle mediator's round end, and the crown
// logo of the floating words.
#include <gtest/gtest.h>

#include "../shooting/MatchWorld.h"
#include "engine/Resources/Resources.h"
#include "game/battle_ui/BattleTipController.h"
#include "game/shooting/CrownAccessInfo.h"
#include "game/shooting/FightFloatingWordContrl.h"
#include "game/shooting/HudLookups.h"

using matchtest::MatchWorld;
using Tag = Vanto::GlobalConstans::UITag;

namespace {

struct Tip {
  explicit Tip(MatchWorld& m)
      : root(dynamic_cast<BattleTipController*>(m.w.ui->FindController(Tag::BattleTip))->Root()) {}
  std::string Score() const { return hud::ComponentAt<engine::Text>(root, "Score/Text")->text; }
  engine::GameObject* Label() const { return hud::ChildAt(root, "Lable"); }
  engine::GameObject* Multiple() const { return hud::ChildAt(root, "Multiple"); }
  std::string MultipleText() const { return hud::ComponentAt<engine::Text>(root, "Multiple/Text")->text; }
  bool Playing(const char* clip) const { return root->GetComponent<engine::Animation>()->IsPlaying(clip); }
  engine::GameObject* root;
};

}  // namespace

// Three targets hit for 10, 8 and 0: 18, the two-hit label and X2; the tip closes itself after
// one second; a miss then shows MISS with no label and no multiple.
TEST(RoundTip, ScoreLabelAndMultipleOfAShot) {
  MatchWorld m(14, 6);
  TargetObject* a = m.AddTarget(0, 1401);
  TargetObject* b = m.AddTarget(0, 1402);
  TargetObject* c = m.AddTarget(0, 1403);
  m.Shoot({{a, 10}, {b, 8}, {c, 0}});
  ASSERT_TRUE(m.Open(Tag::BattleTip));
  Tip tip(m);
  EXPECT_EQ(tip.Score(), "18");
  EXPECT_TRUE(tip.Label()->GetActiveSelf());
  engine::Sprite* label = tip.Label()->GetComponent<engine::Image>()->sprite.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetName(), "BattleGreat_ui");
  EXPECT_TRUE(tip.Multiple()->GetActiveSelf());
  EXPECT_EQ(tip.MultipleText(), "X2");
  EXPECT_TRUE(tip.Playing("BattleTipAppearAni"));

  m.w.world.StepSeconds(0.5);
  EXPECT_TRUE(m.Open(Tag::BattleTip));
  m.w.world.StepSeconds(0.55);
  EXPECT_FALSE(m.Open(Tag::BattleTip));

  m.Shoot({});
  ASSERT_TRUE(m.Open(Tag::BattleTip));
  EXPECT_EQ(tip.Score(), "MISS");
  EXPECT_FALSE(tip.Label()->GetActiveSelf());
  EXPECT_FALSE(tip.Multiple()->GetActiveSelf());
  EXPECT_TRUE(tip.Playing("BattleTipAppear02Ani"));
}

// A second shot within the second finds the tip open and leaves it as it is.
TEST(RoundTip, ShotWhileTheTipShowsLeavesIt) {
  MatchWorld m(14, 6);
  TargetObject* a = m.AddTarget(0, 1401);
  TargetObject* b = m.AddTarget(0, 1402);
  m.Shoot({{a, 7}});
  Tip tip(m);
  EXPECT_EQ(tip.Score(), "7");
  EXPECT_FALSE(tip.Multiple()->GetActiveSelf());
  m.w.world.StepSeconds(0.5);
  m.Shoot({{b, 9}});
  EXPECT_EQ(tip.Score(), "7");
  m.w.world.StepSeconds(0.55);
  EXPECT_FALSE(m.Open(Tag::BattleTip));  // closed on the first open's clock
}

TEST(FloatingWords, CrownLogoPoint) {
  const glm::vec3 hit{1, 2, 3};
  const struct {
    glm::vec3 euler;
    float distance;
    glm::vec3 point;
  } cases[] = {
      {{350, 0, 0}, 20, {1, 2 + 13.0f * 10 / 22, 3}},      // 10 degrees up, k 1
      {{10, 0, 0}, 30, {1, 2 - 5.0f * 10 / 15, 3}},        // 10 degrees down
      {{350, 0, 0}, 60, {1, 2 + 2 * 13.0f * 10 / 22, 3}},  // twice as far, twice the offset
      {{0, 10, 0}, 30, {1 + 10.0f / 15 * 9, 2, 3}},        // turned right
      {{0, 350, 0}, 30, {1 - 10.0f / 15 * 9, 2, 3}},       // turned left
  };
  for (const auto& c : cases) {
    const glm::vec3 p = FightFloatingWordContrl::LogoPoint(hit, c.euler, c.distance);
    EXPECT_NEAR(p.x, c.point.x, 1e-4f);
    EXPECT_NEAR(p.y, c.point.y, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, c.point.z);
  }
}

// A crown hit's logo: placed at its point's projection under the floating words, played, and
// after its clip handed to the score display's crown widget; without a score display nothing.
TEST(FloatingWords, CrownLogoGoesToTheCrownWidget) {
  MatchWorld m(4);
  engine::GameObject* words = m.w.world.Create("FloatingWords");
  auto* floating = words->AddComponent<FightFloatingWordContrl>();
  floating->view = m.view;
  floating->targetLogo = engine::Resources::Load<engine::GameObject>("Prefabs/UI/TargetLogo");
  ASSERT_TRUE(floating->targetLogo);
  floating->width = 1920;
  floating->height = 1080;
  floating->FloatingTargetLogo(m.view, {0, 0, 10});
  EXPECT_EQ(words->GetTransform()->GetChildCount(), 0);  // no score display

  engine::GameObject* score = m.w.world.Create("ScoreInfo");
  m.view->scoreView = score->AddComponent<ScoreInfo>();
  auto* crown = m.w.world.Create("Crown")->AddComponent<CrownAccessInfo>();
  crown->GetTransform()->SetParent(score->GetTransform(), false);
  m.view->scoreView->crownAccessInfo = crown;
  engine::GameObject* heart = m.w.world.Create("HeartRed");
  crown->go_heart_red = heart->AddComponent<engine::Image>();
  heart->SetActive(false);
  floating->FloatingTargetLogo(m.view, {0, 0, 10});
  ASSERT_EQ(words->GetTransform()->GetChildCount(), 1);
  engine::GameObject* logo = words->GetTransform()->GetChild(0)->GetGameObject();
  EXPECT_TRUE(logo->GetActiveSelf());
  EXPECT_TRUE(logo->GetComponent<engine::Animation>()->IsPlaying("EnergonAni"));
  const glm::vec3 point = FightFloatingWordContrl::LogoPoint(
      {0, 0, 10}, m.shooter->GetTransform()->GetLocalEulerAngles(),
      glm::length(glm::vec3(0, 0, 10) - m.shooter->GetTransform()->GetPosition()));
  EXPECT_EQ(logo->GetTransform()->GetLocalPosition(), floating->Project(point));
  m.w.world.StepSeconds(0.4);
  EXPECT_TRUE(logo->GetActiveSelf());
  EXPECT_FALSE(heart->GetActiveSelf());
  m.w.world.StepSeconds(0.2 + CrownAccessInfo::FLY_SECONDS + 0.1);  // the 0.5 s clip, then the flight
  EXPECT_FALSE(logo->GetActiveSelf());
  EXPECT_TRUE(heart->GetActiveSelf());
}
