// The battle's weapon-system button on a timed level: the hint hand once per install, the
// panel's opening pausing the battle at the end of its clip (the level clock held), closing
// resuming it at once and sliding the button back; closing during the opening clip resumes
// and keeps the panel. The menu helpers: the guide finger and the menu slide-in.
#include <gtest/gtest.h>

#include "../shooting/MatchWorld.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "game/battle_ui/FingerGuide.h"
#include "game/battle_ui/GameMainMenu.h"
#include "game/menus/PauseCtrl.h"
#include "game/menus/WeaponSystermEnter.h"
#include "game/data/DataManager.h"
#include "game/core/UI/GameEnterCtrl.h"

using matchtest::MatchWorld;

namespace {

struct WeaponButton {
  explicit WeaponButton(MatchWorld& match) : m(match) {
    pause = m.root->AddComponent<PauseCtrl>();
    pause->view = m.view;
    engine::GameObject* go = m.w.world.Create("BtnWeapon");
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();  // its own root: the view hides its object on its first frame
    go->AddComponent<engine::Button>();
    hand = m.w.world.Create("HandPrompt");
    hand->SetActive(false);
    hand->GetTransform()->SetParent(go->GetTransform(), false);
    enter = go->AddComponent<WeaponSystermEnter>();
    enter->view = m.view;
    enter->hand_PromptClick = hand;
    go->SetActive(true);
    m.w.world.Step();
    rect = dynamic_cast<engine::RectTransform*>(go->GetTransform());
  }
  WeaponSysBattle* Panel() const { return engine::GameObject::FindObjectOfType<WeaponSysBattle>(); }

  MatchWorld& m;
  PauseCtrl* pause = nullptr;
  engine::GameObject* hand = nullptr;
  WeaponSystermEnter* enter = nullptr;
  engine::RectTransform* rect = nullptr;
};

}  // namespace

TEST(WeaponSystermEnter, OpeningPausesAtTheClipEndAndClosingResumes) {
  MatchWorld m(8);  // timed
  engine::PlayerPrefs::DeleteAll();
  WeaponButton b(m);
  EXPECT_TRUE(b.hand->GetActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SHOP_TIPS", 0), 1);
  EXPECT_EQ(WeaponSystermEnter::weapon_Type(), DataManager::Instance().csvData->GetLevelByID(8)->fittedWeapon);

  b.enter->btn->onClick.Invoke();
  WeaponSysBattle* panel = b.Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(b.hand->GetActiveSelf());
  EXPECT_EQ(panel->weaponSys.Get(), b.enter);
  b.enter->btn->onClick.Invoke();  // one panel at a time
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<WeaponSysBattle>().size(), 1u);
  m.w.world.StepSeconds(0.3);
  EXPECT_FALSE(b.pause->Pause);
  m.w.world.StepSeconds(0.3);
  EXPECT_TRUE(b.pause->Pause);
  EXPECT_FALSE(m.view->timerEnable);
  EXPECT_FLOAT_EQ(b.rect->GetAnchoredPosition().x, 150.0f);

  panel->bg->onClick.Invoke();
  EXPECT_FALSE(b.pause->Pause);
  EXPECT_TRUE(m.view->timerEnable);
  m.w.world.StepSeconds(0.35);
  EXPECT_EQ(b.Panel(), nullptr);
  m.w.world.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(b.rect->GetAnchoredPosition().x, 0.0f);

  // A later battle's button shows no hint.
  WeaponButton again(m);
  EXPECT_FALSE(again.hand->GetActiveSelf());
}

TEST(WeaponSystermEnter, ClosingDuringTheOpeningClipResumesAndKeepsThePanel) {
  MatchWorld m(8);
  WeaponButton b(m);
  b.pause->PauseOrStart(true);  // held by another offer
  b.enter->btn->onClick.Invoke();
  WeaponSysBattle* panel = b.Panel();
  ASSERT_NE(panel, nullptr);
  m.w.world.StepSeconds(0.1);
  panel->bg->onClick.Invoke();
  EXPECT_FALSE(b.pause->Pause);
  EXPECT_TRUE(m.view->timerEnable);
  m.w.world.StepSeconds(1.0);
  EXPECT_EQ(b.Panel(), panel);
}

TEST(MenuHelpers, FingerGuideAndSlideIn) {
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  engine::GameObject* marker = world.Create("Marker");
  marker->GetTransform()->SetPosition({3.0f, 4.0f, 0.0f});
  marker->AddComponent<FingerGuide>();
  ASSERT_EQ(marker->GetTransform()->GetChildCount(), 1);
  EXPECT_EQ(marker->GetTransform()->GetChild(0)->GetPosition(), glm::vec3(3.0f, 4.0f, 0.0f));

  engine::GameObject* menu = world.Create("Menu");
  menu->SetActive(false);
  auto* rect = world.Create("Item")->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({-400.0f, 50.0f});
  menu->AddComponent<GameMainMenu>()->ani_Rect = {rect};
  menu->SetActive(true);
  world.StepSeconds(0.15);
  EXPECT_NEAR(rect->GetAnchoredPosition().x, -200.0f, 15.0f);  // linear
  world.StepSeconds(0.2);
  EXPECT_EQ(rect->GetAnchoredPosition(), glm::vec2(0.0f));
}

// A looped enter-button clip plays again every clip length + interval seconds while its
// animation lives.
TEST(MenuHelpers, GameEnterCtrlRepeatsItsClip) {
  testsupport::TestWorld world;
  engine::AnimationClip clip;
  clip.length = 0.5f;
  auto* anim = world.Create("Enter")->AddComponent<engine::Animation>();
  anim->AddClip(&clip, "BtnEnterLocked");
  world.Step();
  GameEnterCtrl::PlayAni(anim, "BtnEnterLocked", 0.5f, true);
  EXPECT_TRUE(anim->IsPlaying("BtnEnterLocked"));
  world.StepSeconds(0.7);
  EXPECT_FALSE(anim->IsPlaying("BtnEnterLocked"));
  world.StepSeconds(0.4);
  EXPECT_TRUE(anim->IsPlaying("BtnEnterLocked"));
}
