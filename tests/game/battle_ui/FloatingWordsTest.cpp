// The floating words of the battle HUD (currency words from the text pool, combo words, energy
// orbs) and the pop-up widgets beside them, on their shipped templates.
#include <gtest/gtest.h>

#include <string>

#include "../shooting/MatchWorld.h"
#include "../targets/ShippedSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Resources/Resources.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/battle_ui/BlastingPromptCtrl.h"
#include "game/battle_ui/UIGetTips.h"
#include "game/battle_ui/UIShootResult.h"
#include "game/battle_ui/UITips.h"
#include "game/core/kelvo/ObjectPool.h"
#include "game/menus/UIManager.h"
#include "game/shooting/ComboItem.h"
#include "game/shooting/CrownAccessInfo.h"
#include "game/shooting/FightFloatingWordContrl.h"
#include "game/shooting/HudLookups.h"
#include "game/shooting/TextItem.h"
#include "game/targets/FloatDamageText.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

using matchtest::MatchWorld;

namespace {

engine::Sprite* SpriteAt(const char* path) { return engine::Resources::Load<engine::Sprite>(path); }

int ActiveChildren(const engine::Transform* t) {
  int n = 0;
  for (int i = 0; i < t->GetChildCount(); ++i) n += t->GetChild(i)->GetGameObject()->GetActiveSelf();
  return n;
}

// The floating words of a battle, with a UI camera at the origin looking along +z and the
// battle canvas's reference size.
struct Words {
  explicit Words(MatchWorld& m) {
    camera = m.w.world.Create("UICamera")->AddComponent<engine::Camera>();
    engine::GameObject* go = m.w.world.Create("FloatingWords");
    ctrl = go->AddComponent<FightFloatingWordContrl>();
    ctrl->view = m.view;
    ctrl->uiCamera = camera;
    ctrl->width = 1920.0f;
    ctrl->height = 1080.0f;
  }
  engine::Transform* T() const { return ctrl->GetTransform(); }
  engine::Camera* camera;
  FightFloatingWordContrl* ctrl;
};

}  // namespace

// A coin word over the target's arrow root: icon, amount, clip; it follows the projection of
// its point while the clip plays, rises, and goes back to the coin pool, which hands the same
// word out again; a diamond word meanwhile is a word of its own. Nothing stays shown.
TEST(FloatingWords, CurrencyWordFloatsAndGoesBackToThePoolOfItsType) {
  MatchWorld m(4);
  Words words(m);
  TargetObject* target = m.AddTarget(0, 1401);
  const glm::vec3 hit{0.0f, 2.0f, 10.0f};
  target->m_transArrowRoot->SetPosition(hit);

  words.ctrl->FloatingWords({1, 25}, target);
  ASSERT_EQ(words.T()->GetChildCount(), 1);
  engine::GameObject* coin = words.T()->GetChild(0)->GetGameObject();
  auto* item = coin->GetComponent<TextItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(coin->GetName(), "TextItem");
  EXPECT_TRUE(coin->GetActiveSelf());
  EXPECT_EQ(hud::ComponentAt<engine::Text>(coin, "Value")->text, "25");
  EXPECT_EQ(hud::ComponentAt<engine::Image>(coin, "Icon")->sprite.Get(), SpriteAt("UI/Common/Coin"));
  EXPECT_TRUE(coin->GetComponent<engine::Animation>()->IsPlaying("FloatTextAni"));
  EXPECT_EQ(item->hitPos, hit);
  EXPECT_EQ(coin->GetTransform()->GetLocalPosition(), words.ctrl->Project(hit));
  EXPECT_GT(coin->GetTransform()->GetLocalPosition().y, 0.0f);

  // The camera looks higher: the word keeps to its point on screen.
  words.camera->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
  m.w.world.StepSeconds(0.3);
  EXPECT_NEAR(coin->GetTransform()->GetLocalPosition().y, words.ctrl->Project(hit).y, 1e-3f);

  words.ctrl->FloatingWords({2, 3}, target);
  ASSERT_EQ(words.T()->GetChildCount(), 2);
  engine::GameObject* gem = words.T()->GetChild(1)->GetGameObject();
  EXPECT_NE(gem, coin);
  EXPECT_EQ(hud::ComponentAt<engine::Image>(gem, "Icon")->sprite.Get(), SpriteAt("UI/Battle/Diamond"));
  EXPECT_EQ(hud::ComponentAt<engine::Text>(gem, "Value")->text, "3");

  m.w.world.StepSeconds(0.45);  // past the 0.6 s clip: rising
  EXPECT_TRUE(coin->GetActiveSelf());
  EXPECT_GT(coin->GetTransform()->GetLocalPosition().y, words.ctrl->Project(hit).y + 1.0f);
  m.w.world.StepSeconds(0.35);  // the 0.4 s rise is over
  EXPECT_FALSE(coin->GetActiveSelf());

  words.ctrl->FloatingWords({1, 7}, target);
  EXPECT_EQ(words.T()->GetChildCount(), 2) << "the parked coin word is handed out again";
  EXPECT_TRUE(coin->GetActiveSelf());
  EXPECT_EQ(hud::ComponentAt<engine::Text>(coin, "Value")->text, "7");

  m.w.world.StepSeconds(1.2);
  EXPECT_EQ(ActiveChildren(words.T()), 0);
}

// The text pool by type: first parked, first handed out again; a parked word destroyed by
// other code is skipped; a template that does not load gives nothing and says so.
TEST(TextPool, HandsOutTheOldestParkedWordOfItsType) {
  testsupport::TestWorld w{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  kelvo::ObjectPool& pool = kelvo::ObjectPool::GetInstance();
  engine::GameObject* a = pool.GetObj(1, "TextItem");
  engine::GameObject* b = pool.GetObj(1, "TextItem");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  pool.RecycleObj(1, a->GetComponent<TextItem>());
  pool.RecycleObj(1, b->GetComponent<TextItem>());
  EXPECT_FALSE(a->GetActiveSelf());
  engine::GameObject* other = pool.GetObj(2, "TextItem");
  EXPECT_TRUE(other != a && other != b);
  EXPECT_EQ(pool.GetObj(1, "TextItem"), a);
  EXPECT_TRUE(a->GetActiveSelf());
  EXPECT_EQ(pool.GetObj(1, "TextItem"), b);

  pool.RecycleObj(1, a->GetComponent<TextItem>());
  engine::Object::DestroyImmediate(a);
  engine::GameObject* fresh = pool.GetObj(1, "TextItem");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, b);

  testsupport::LogCapture log;
  EXPECT_EQ(pool.GetObj(5, "NoSuchWord"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "UnPack/NoSuchWord"));
}

// Combo words: each call takes an idle word or copies the shipped combo template; words that
// are done go back to the controller's list and are taken again, oldest first.
TEST(FloatingWords, ComboWordsAreReusedFromTheFreeList) {
  MatchWorld m(4);
  Words words(m);
  auto* root = engine::Resources::Load<engine::GameObject>("Prefabs/UI/ShootRootPanelCompared");
  ASSERT_NE(root, nullptr);
  auto* shipped = hud::ComponentAt<FightFloatingWordContrl>(root, "FloatingWords");
  ASSERT_NE(shipped, nullptr);
  words.ctrl->combo = shipped->combo;
  words.ctrl->energon = shipped->energon;
  ASSERT_TRUE(words.ctrl->combo && words.ctrl->energon);

  words.ctrl->FloatingWordsWithCombo({0, 2, 10});
  words.ctrl->FloatingWordsWithCombo({1, 2, 10});
  ASSERT_EQ(words.T()->GetChildCount(), 2);
  auto* first = words.T()->GetChild(0)->GetGameObject()->GetComponent<ComboItem>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->floatContrl.Get(), words.ctrl);
  EXPECT_EQ(first->mCamera.Get(), words.camera);
  EXPECT_TRUE(first->ani->IsPlaying("ComboTipsAni"));
  m.w.world.StepSeconds(1.0);  // 0.5 s clip, 0.4 s rise
  EXPECT_EQ(ActiveChildren(words.T()), 0);
  ASSERT_EQ(words.ctrl->comboItemList.size(), 2u);

  words.ctrl->FloatingWordsWithCombo({0, 2, 10});
  EXPECT_EQ(words.T()->GetChildCount(), 2);
  EXPECT_TRUE(first->GetGameObject()->GetActiveSelf());
  EXPECT_EQ(words.ctrl->comboItemList.size(), 1u);
}

// Energy orbs on a shotgun level (crown power 3): shown over the hit while the player's combo
// is above the slots filled and at most the crown power, then flown into the next slot.
TEST(FloatingWords, EnergyOrbFliesIntoTheNextSlot) {
  MatchWorld m(5);
  Words words(m);
  words.ctrl->energon = engine::Resources::Load<engine::GameObject>("Prefabs/UI/EnergonOrb");
  m.view->proChallengData.ID = 5;
  words.ctrl->FloatingEnergon(m.view, {0, 2, 10});
  EXPECT_EQ(words.T()->GetChildCount(), 0) << "no score display";

  engine::GameObject* score = m.w.world.Create("ScoreInfo");
  m.view->scoreView = score->AddComponent<ScoreInfo>();
  auto* crown = m.w.world.Create("Crown")->AddComponent<CrownAccessInfo>();
  m.view->scoreView->crownAccessInfo = crown;
  engine::GameObject* slots = m.w.world.Create("Slots");
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* slot = m.w.world.Create("Slot" + std::to_string(i));
    slot->GetTransform()->SetParent(slots->GetTransform(), false);
    slot->GetTransform()->SetPosition({100.0f * static_cast<float>(i), 500.0f, 0.0f});
  }
  crown->energyParent = slots->GetTransform();
  crown->crownPower = 3;

  const struct {
    int combo, energy;
    bool shown;
  } cases[] = {{0, 0, false}, {1, 1, false}, {4, 0, false}, {1, 0, true}};
  for (const auto& c : cases) {
    MatchWorld::Player().combo = c.combo;
    crown->energyCount = c.energy;
    const int before = words.T()->GetChildCount();
    words.ctrl->FloatingEnergon(m.view, {0, 2, 10});
    EXPECT_EQ(words.T()->GetChildCount() - before, c.shown ? 1 : 0) << "combo " << c.combo << ", energy " << c.energy;
  }
  ASSERT_EQ(words.T()->GetChildCount(), 1);
  engine::GameObject* orb = words.T()->GetChild(0)->GetGameObject();
  EXPECT_TRUE(orb->GetComponent<engine::Animation>()->IsPlaying("EnergonAni"));
  EXPECT_EQ(orb->GetTransform()->GetLocalPosition(), words.ctrl->Project({0, 3, 10}));
  m.w.world.StepSeconds(0.5 + CrownAccessInfo::FLY_SECONDS + 0.1);
  EXPECT_FALSE(orb->GetActiveSelf());
  EXPECT_EQ(crown->energyCount, 1);
}

// The damage text stands 3 above its point while its clip plays, 0.1 s later rises 3 more in
// half a second and hides; destroyed on the way, its pending rise never runs.
TEST(FloatDamageText, StandsRisesAndHides) {
  testsupport::TestWorld w{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  engine::GameObject* go = w.Instantiate("Prefabs/UI/FloatDamageText");
  ASSERT_NE(go, nullptr);
  auto* text = go->GetComponent<FloatDamageText>();
  ASSERT_NE(text, nullptr);
  text->PlayFloatTextAni({1.0f, 2.0f, 3.0f});
  EXPECT_TRUE(go->GetActiveSelf());
  EXPECT_EQ(go->GetTransform()->GetPosition(), glm::vec3(1.0f, 5.0f, 3.0f));
  EXPECT_TRUE(text->mAni->IsPlaying(FloatDamageText::FloatDamageTextAnimation));
  w.StepSeconds(0.55);  // the 0.5 s clip and the 0.1 s pause are not over
  EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().y, 5.0f);
  w.StepSeconds(0.3);
  EXPECT_GT(go->GetTransform()->GetPosition().y, 5.0f);
  EXPECT_TRUE(go->GetActiveSelf());
  w.StepSeconds(0.3);
  EXPECT_NEAR(go->GetTransform()->GetPosition().y, 8.0f, 1e-3f);
  EXPECT_FALSE(go->GetActiveSelf());

  engine::GameObject* second = w.Instantiate("Prefabs/UI/FloatDamageText");
  second->GetComponent<FloatDamageText>()->PlayFloatTextAni({0.0f, 0.0f, 0.0f});
  engine::Object::Destroy(second);
  w.StepSeconds(1.5);  // nothing left to run on it
}

// The tip's words by type at 0.3 speed; a tip still playing keeps its words.
TEST(UITips, WordsByTypeAndNoRestartWhilePlaying) {
  testsupport::TestWorld w{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  engine::GameObject* go = w.Instantiate("Prefabs/UI/UITips");
  ASSERT_NE(go, nullptr);
  auto* tips = go->GetComponent<UITips>();
  tips->PlayAnimation(UITips::TipType::NoCoins);
  EXPECT_EQ(tips->tipWords->text, "NO ENOUGH COINS");
  EXPECT_TRUE(tips->mAnimation->IsPlaying(UITips::TipsAnimation));
  w.StepSeconds(2.0);  // a 1 s clip at 0.3 speed still plays
  tips->PlayAnimation(UITips::TipType::NoAds);
  EXPECT_EQ(tips->tipWords->text, "NO ENOUGH COINS");
  w.StepSeconds(1.5);
  EXPECT_FALSE(tips->mAnimation->IsPlaying(UITips::TipsAnimation));
  tips->PlayAnimation(UITips::TipType::NoAds);
  EXPECT_EQ(tips->tipWords->text, "PLEASE TRY AGAIN LATER");
}

// The shot result pop-up by case: which part shows, its texts, the multi-hit art and the clip
// whose length it returns; a miss, and a scored shot after it.
TEST(UIShootResult, ScoreComboAndMiss) {
  testsupport::TestWorld w{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  engine::GameObject* go = w.Instantiate("Prefabs/UI/UIShootResult");
  ASSERT_NE(go, nullptr);
  auto* result = go->GetComponent<UIShootResult>();
  using WT = Global::WeaponType;
  const struct {
    int num, hits;
    bool achievement;
    WT type;
    bool common, combo;
    const char* clip;
    const char* art;  // on both achievement images; null: not written
    const char* comboCount;
  } cases[] = {
      {12, 1, false, WT::Riflt, true, false, "ShootResult_Show", nullptr, ""},
      {30, 2, true, WT::Shotgun, true, false, "ShootResult_Show_New", "UI/Battle/ResultGreat", ""},
      {40, 3, true, WT::Riflt, false, true, "ShootResult_achievement", "UI/Battle/ResultWonderful", "x 3"},
      {50, 5, true, WT::Riflt, false, true, "ShootResult_achievement", "UI/Battle/ResultPerfect", "x 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip + std::string(" ") + std::to_string(c.hits));
    const float length = result->ShowRingNum(c.num, c.hits, c.achievement, c.type);
    EXPECT_FLOAT_EQ(length, hud::ClipLength(result->animCtrl.Get(), c.clip));
    EXPECT_GT(length, 0.0f);
    EXPECT_TRUE(result->animCtrl->IsPlaying(c.clip));
    EXPECT_EQ(result->common->GetActiveSelf(), c.common);
    EXPECT_EQ(result->combo->GetActiveSelf(), c.combo);
    if (c.common) {
      EXPECT_EQ(result->txt_Result_Common->text, std::to_string(c.num));
    }
    if (c.combo) {
      EXPECT_EQ(result->comboScore->text, std::to_string(c.num));
      EXPECT_EQ(result->comboCount->text, c.comboCount);
    }
    if (c.art) {
      EXPECT_EQ(result->achievement->sprite.Get(), SpriteAt(c.art));
      EXPECT_EQ(result->achievementNew->sprite.Get(), SpriteAt(c.art));
    }
  }
  EXPECT_EQ(result->ShowRingNum(-1, 1, false, WT::Riflt), 0.0f);

  EXPECT_GT(result->showMiss(), 0.0f);
  EXPECT_TRUE(result->common->GetActiveSelf());
  EXPECT_FALSE(result->combo->GetActiveSelf());
  EXPECT_FALSE(result->txt_Result_Common->GetGameObject()->GetActiveSelf());
  EXPECT_TRUE(result->txt_Miss_Result->GetGameObject()->GetActiveSelf());
  EXPECT_EQ(result->txt_Miss_Result->text, "MISS");

  result->ShowRingNum(9, 1, false, WT::Riflt);
  EXPECT_TRUE(result->txt_Result_Common->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(result->txt_Miss_Result->GetGameObject()->GetActiveSelf());
  EXPECT_EQ(result->txt_Result_Common->text, "9");
}

// The prompt enters half a second after OnInit, stands 0.5 above the target's shape as it
// moves, cycles after its enter clip, and removes itself when the target explodes.
TEST(BlastingPromptCtrl, EntersFollowsAndGoesWithTheBlast) {
  MatchWorld m(4);
  TargetObject* target = m.AddTarget(0, 1401);
  m.AttachAnim(target);
  target->m_shape->GetTransform()->SetPosition({2.0f, 3.0f, 10.0f});
  engine::GameObject* go = m.w.world.Instantiate("Prefabs/UI/BlastingPrompt");
  ASSERT_NE(go, nullptr);
  auto* prompt = go->GetComponent<BlastingPromptCtrl>();
  prompt->OnInit(target);
  m.w.world.StepSeconds(0.4);
  EXPECT_FALSE(prompt->isEnter);
  EXPECT_FALSE(prompt->goRoot->GetActiveSelf());
  m.w.world.StepSeconds(0.15);
  EXPECT_TRUE(prompt->isEnter);
  EXPECT_TRUE(prompt->goRoot->GetActiveSelf());
  EXPECT_TRUE(prompt->mAni->IsPlaying(BlastingPromptCtrl::BlastingPromptEnterAni));
  EXPECT_EQ(go->GetTransform()->GetPosition(), glm::vec3(2.0f, 3.5f, 10.0f));
  target->m_shape->GetTransform()->SetPosition({4.0f, 3.0f, 10.0f});
  m.w.world.StepSeconds(0.35);
  EXPECT_EQ(go->GetTransform()->GetPosition(), glm::vec3(4.0f, 3.5f, 10.0f));
  EXPECT_TRUE(prompt->mAni->IsPlaying(BlastingPromptCtrl::BlastingPromptCycleAni));

  engine::Ref<engine::GameObject> held(go);
  prompt->OnExplode();
  m.w.world.Step();
  EXPECT_FALSE(held);
}

// Markers in rows of four centred on x; items fly from their markers and are counted; when all
// have arrived the layer calls back once (its own callback, then the UI manager's) and goes.
TEST(UIGetTips, LaysOutItemsAndCompletesOnce) {
  MatchWorld m(4);
  engine::GameObject* layer = m.w.world.Instantiate("Prefabs/UI/UIGetTips");
  ASSERT_NE(layer, nullptr);
  auto* tips = layer->GetComponent<UIGetTips>();
  EXPECT_FALSE(tips->goBulletItem->GetActiveSelf());
  tips->InitPos(6);
  engine::Transform* content = tips->mTransContent.Get();
  ASSERT_EQ(content->GetChildCount(), 6);
  const glm::vec2 expected[] = {{-225, 180}, {-75, 180}, {75, 180}, {225, 180}, {-225, 80}, {-75, 80}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(content->GetChild(i)->GetName(), std::to_string(i + 1));
    EXPECT_EQ(glm::vec2(content->GetChild(i)->GetLocalPosition()), expected[i]) << i;
  }

  testsupport::LogCapture log;
  std::vector<std::string> calls;
  tips->maxCount = 3;
  tips->OnComplete = [&calls] { calls.push_back("layer"); };
  UIManager::OnItemGetComplete() = [&calls] { calls.push_back("manager"); };
  tips->OnInIt({0, 3, UIGetTips::GetItemType::AddBullet}, {10, 10}, {20, 20}, {30, 30});
  EXPECT_EQ(hud::ComponentAt<engine::Text>(tips->goBulletItem.Get(), "Body/Count")->text, "+3");
  tips->OnInIt({100, 1, UIGetTips::GetItemType::AddWeaponEquipment}, {10, 10}, {20, 20}, {30, 30});
  const int copies = layer->GetTransform()->GetChildCount();
  engine::Transform* weapon = layer->GetTransform()->GetChild(copies - 1);
  EXPECT_EQ(weapon->GetPosition(), content->GetChild(1)->GetPosition());
  auto* diagram = engine::Resources::Load<engine::GameObject>("Weapon/WeaponDiagram/100");
  EXPECT_EQ(hud::ComponentAt<engine::Image>(weapon->GetGameObject(), "Body/Icon")->sprite.Get(),
            diagram->GetComponent<engine::Image>()->sprite.Get());
  tips->OnInitWeapon({100, 1, UIGetTips::GetItemType::Other});

  engine::Ref<engine::GameObject> held(layer);
  m.w.world.StepSeconds(0.6);  // the items' 0.5 s clip; nothing arrived yet
  EXPECT_EQ(tips->curindex, 0);
  m.w.world.StepSeconds(0.45);  // the bullets (0.2 s, then 0.1 s) and the weapon (0.5 s) are in
  EXPECT_EQ(tips->curindex, 2);
  EXPECT_TRUE(calls.empty());
  m.w.world.StepSeconds(0.15);  // the weapon item (0.6 s)
  EXPECT_FALSE(held);
  EXPECT_EQ(calls, (std::vector<std::string>{"layer", "manager"}));
  // Each item shows with a sound before any is done; only the first arrival sounds.
  EXPECT_EQ(log.Count(engine::LogType::Info, "SE_SCORE_SHOW playing"), 3) << log.Text();
  EXPECT_EQ(log.Count(engine::LogType::Info, "SE_RESULT_TROPHY playing"), 1) << log.Text();
}
