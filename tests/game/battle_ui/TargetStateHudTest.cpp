// The target-state counter on wave levels, through the battle view's wave steps, and the sign
// behaviour it expects of its registry (which the battle itself never fills).
#include <gtest/gtest.h>

#include "../shooting/MatchWorld.h"
#include "engine/Resources/Resources.h"
#include "engine/UI/Image.h"
#include "game/shooting/TargetStateContrlUI.h"

using matchtest::MatchWorld;

namespace {

struct StateHud {
  StateHud() : m(14, 6) {
    state = m.view->targetStateContrlUI.Get();
    engine::GameObject* text = m.w.world.Create("Count");
    state->targetCount = text->AddComponent<engine::Text>();
    engine::GameObject* track = m.w.world.Create("Track");
    engine::GameObject* start = m.w.world.Create("Start");
    engine::GameObject* end = m.w.world.Create("End");
    state->startPos = start->AddComponent<engine::RectTransform>();
    state->endPos = end->AddComponent<engine::RectTransform>();
    state->startPos->GetTransform()->SetParent(track->GetTransform(), false);
    state->endPos->GetTransform()->SetParent(track->GetTransform(), false);
    state->startPos->SetAnchoredPosition({-100, 0});
    state->endPos->SetAnchoredPosition({100, 0});
  }
  std::string Text() const { return state->targetCount->text; }
  // A sign for the target as a registry filler would make it: its arrow image and its marker.
  TargetItemUI* AddSign(TargetObject* target) {
    engine::GameObject* go = m.w.world.Create("Sign");
    go->AddComponent<engine::Image>();
    auto* sign = go->AddComponent<TargetItemUI>();
    sign->targetUI = state;
    sign->signSlider = m.w.world.Create("Marker");
    sign->signSlider->AddComponent<engine::RectTransform>()->SetAnchoredPosition({-100, 0});
    sign->signSlider->SetActive(false);
    state->dicTargetSign.emplace_back(target, sign);
    return sign;
  }
  void GiveClip(TargetObject* t, float speed) {
    engine::GameObject* holder = m.w.world.Create("Clip");
    auto* anim = holder->AddComponent<engine::Animation>();
    anim->AddClip(engine::Resources::Load<engine::AnimationClip>("UI/Clips/WaveBannerAni"), "Move");  // 1.5 s
    t->m_aniEventCtrl = anim;
    t->m_targetData.CtrlAniFileName = "Move";
    t->m_targetData.CtrlAniSpeed = speed;
  }

  MatchWorld m;
  TargetStateContrlUI* state = nullptr;
};

}  // namespace

// Live real targets only are counted; the wave tip shows n/n, the wave start stores it; a hit
// target without a sign changes nothing, so the counter holds the wave's count all wave.
TEST(TargetStateHud, CounterOfTheWave) {
  StateHud h;
  std::vector<TargetObject*> wave0;
  for (int i = 0; i < 5; ++i) wave0.push_back(h.m.AddTarget(0, 1401 + i % 3));
  h.m.AddTarget(0, 1402)->s_isDead = true;
  h.m.AddTarget(0, 1403)->isRealTarget = false;
  h.state->SetTargetCount(h.m.view->targetMgr.get(), 0);
  EXPECT_EQ(h.Text(), "5/5");
  EXPECT_EQ(h.state->currRoundTargetCount, 0);  // the tip does not store
  h.state->OnWaveInit(*h.m.view->targetMgr, 0);
  EXPECT_EQ(h.Text(), "5/5");
  EXPECT_EQ(h.state->residueTargetCount, 5);
  h.m.Shoot({{wave0[0], 10}, {wave0[1], 10}});
  EXPECT_EQ(h.Text(), "5/5");
  h.state->SetTargetCount(h.m.view->targetMgr.get(), 7);  // an unknown round has none
  EXPECT_EQ(h.Text(), "0/0");
}

// A sign starts tracking after the start delay, its marker crosses the track in the clip's
// time and the sign ends once (one target fewer), however often it is ended; a target dying
// through the mediator ends its sign; a speed of 0 leaves the marker standing.
TEST(TargetStateHud, SignsEndOnceAndCountDown) {
  StateHud h;
  TargetObject* a = h.m.AddTarget(0, 1401);
  TargetObject* b = h.m.AddTarget(0, 1402);
  TargetObject* still = h.m.AddTarget(0, 1403);
  h.GiveClip(a, 1.0f);
  h.GiveClip(b, 1.0f);
  h.GiveClip(still, 0.0f);
  h.state->Init(*h.m.view->targetMgr, 0, 3);
  EXPECT_EQ(h.Text(), "3/3");
  TargetItemUI* sa = h.AddSign(a);
  TargetItemUI* sb = h.AddSign(b);
  TargetItemUI* ss = h.AddSign(still);
  for (auto [sign, target] : {std::pair{sa, a}, std::pair{sb, b}, std::pair{ss, still}}) {
    sign->OnTargetActive(0.5f, target);
    sign->OnPlayAni(0.5f, 100.0f, target);
  }
  h.m.w.world.StepSeconds(0.4);
  EXPECT_FALSE(sa->isEnable);
  EXPECT_FALSE(sa->signSlider->GetActiveSelf());
  h.m.w.world.StepSeconds(0.2);
  EXPECT_TRUE(sa->isPlaying);
  EXPECT_TRUE(sa->signSlider->GetActiveSelf());

  h.m.Shoot({{b, 10}});  // the mediator ends b's sign
  EXPECT_EQ(h.Text(), "2/3");
  sb->OnTargetDestroy();
  EXPECT_EQ(h.Text(), "2/3");

  h.m.w.world.StepSeconds(1.6);  // a's marker arrives: its sign ends
  EXPECT_FLOAT_EQ(sa->signSlider->GetTransform()->GetLocalPosition().x, 100.0f);
  EXPECT_FALSE(sa->signSlider->GetActiveSelf());
  EXPECT_EQ(h.Text(), "1/3");
  EXPECT_FLOAT_EQ(ss->signSlider->GetTransform()->GetLocalPosition().x, -100.0f);
  EXPECT_TRUE(ss->signSlider->GetActiveSelf());

  // A new wave destroys the old signs.
  const engine::Ref<TargetItemUI> old(ss);
  h.state->OnWaveInit(*h.m.view->targetMgr, 0);
  EXPECT_TRUE(h.state->dicTargetSign.empty());
  EXPECT_FALSE(old);
}
