// The shipped battle result panel ("Unpack/BattleResultPanel") over a stand-in menu view: the
// ten-dot path of a block (icons, marker, the line to the new dot and its reward), the
// parachute rule, the way on (destroyed at once, the entry panel or the rating prompt 2.3 s
// later, cancellable), out-of-range dots and lines, and the menu scene opening it for a result.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Tween/Tween.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/Mvc/Mediator.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/menus/BattleResultPanel.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/menus/EnterViewPanel.h"
#include "game/menus/EvaluateController.h"
#include "game/menus/GameView.h"
#include "support/LogCapture.h"
#include "support/SdkHarness.h"

using KT::Data::ShootPhase;
using KT::Data::WinOrLose;
using levelflowtest::LevelFlowWorld;

namespace {

KT::Data::PlayerProxy& Proxy() { return *KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>(); }

// A menu view with its map root as first child, the panel made over it as GameView makes it.
struct ResultWorld {
  explicit ResultWorld(bool withAds = false) {
    if (withAds) {
      sdk.AdsScript().availabilityDelay = 0;
      w.world.CreateWith<kelvo::AdManager>("AdManager");
    }
    view = w.world.Create("View");
    view->AddComponent<engine::RectTransform>();
    map = w.world.Create("MapRoot");
    map->AddComponent<engine::RectTransform>();
    map->GetTransform()->SetParent(view->GetTransform(), false);
    map->SetActive(false);
    w.world.Step(2);  // the UIManager's first frame fills the weapon per block
    engine::PlayerPrefs::DeleteAll();
    PhysicalContrl::physicalVaule() = 5;
  }
  ~ResultWorld() { UIManager::CancelCurrCoroutine(); }

  BattleResultPanel* Show(int level, int maxLevel, bool win, int rewardMax = -1) {
    Proxy().create(1, 100, 100, 100, level, 1, 1);
    Proxy().SetMaxlevel(maxLevel);
    if (rewardMax >= 0) engine::PlayerPrefs::SetInt("REWARD_MAX_LEVEL", rewardMax);
    auto* tmpl = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>("Unpack/BattleResultPanel", "",
                                                                               KT::Loader::ResCacheMode(5));
    EXPECT_NE(tmpl, nullptr);
    if (!tmpl) return nullptr;
    panelObject = engine::Instantiate(tmpl, view->GetTransform(), false);
    auto* panel = panelObject->GetComponent<BattleResultPanel>();
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    if (beforeShow) beforeShow(panel);
    KT::Data::PlayerShootParam shot;
    shot.winLose = win ? WinOrLose::Win : WinOrLose::Lose;
    shot.score = 321;
    panel->ShowWinOrLose(shot, engine::Action<>([this] { ++jobs; }));
    return panel;
  }
  bool Alive() const { return panelObject.Get() != nullptr; }
  void Seconds(float s) { w.world.StepSeconds(s); }

  LevelFlowWorld w{false};
  testsupport::SdkHarness sdk;
  engine::GameObject* view = nullptr;
  engine::GameObject* map = nullptr;
  engine::Ref<engine::GameObject> panelObject;
  std::function<void(BattleResultPanel*)> beforeShow;
  int jobs = 0;
};

std::map<int, SettleRewardType> Icons(const BattleResultPanel& p) {
  std::map<int, SettleRewardType> icons;
  for (const auto& item : p.Items)
    if (item) icons[item->Index] = item->ItemType;
  return icons;
}

glm::vec3 Marker(const BattleResultPanel& p) { return p.PosItem->GetLocalPosition(); }

template <class T>
T* Find() {
  return engine::GameObject::FindObjectOfType<T>();
}

engine::GameObject* ChildNamed(engine::GameObject* parent, const std::string& name) {
  engine::Transform* t = parent->GetTransform();
  for (int i = 0; i < t->GetChildCount(); ++i)
    if (t->GetChild(i)->GetGameObject()->GetName() == name) return t->GetChild(i)->GetGameObject();
  return nullptr;
}

}  // namespace

// Winning level 20 with "REWARD_MAX_LEVEL" 19: dot 10 is new; boxes on 3 and 8 (opened), the
// weapon on 10, the marker at dot 9 lifted by 30; the weapon model of block 2 appears; the line
// to dot 10 fills after the win clip, the showcase opens and the dot is paid.
TEST(BattleResultPanel, MaxLevelTwentyOpensTheWeaponShowcase) {
  ResultWorld r;
  BattleResultPanel* p = r.Show(20, 20, true, 19);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->IndexLevel, 10);
  EXPECT_TRUE(p->IsNewRewardLevel);
  EXPECT_TRUE(p->isRewardWeapon);
  EXPECT_EQ(Icons(*p), (std::map<int, SettleRewardType>{
                           {3, SettleRewardType::Box}, {8, SettleRewardType::Box}, {10, SettleRewardType::Weapon}}));
  for (const auto& item : p->Items) {
    if (item->ItemType == SettleRewardType::Box) {
      EXPECT_TRUE(item->Box->GetTransform()->GetChild(1)->GetGameObject()->GetActiveSelf()) << "opened";
    }
  }
  const glm::vec2 dot9 = p->Dot(9), dot10 = p->Dot(10);
  EXPECT_EQ(Marker(*p), glm::vec3(dot9.x, dot9.y + 30.0f, 1.0f));
  EXPECT_TRUE(p->WinState->GetActiveSelf());
  EXPECT_FALSE(p->FailState->GetActiveSelf());

  r.Seconds(0.6f);
  ASSERT_TRUE(p->curWeapon);
  EXPECT_EQ(p->weaponId, UIManager::rewardWeaponList()[1]);
  EXPECT_EQ(p->curWeapon->GetName(), std::to_string(p->weaponId) + "(Clone)");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("REWARD_MAX_LEVEL", 0), 19);

  r.Seconds(0.6f);  // the win clip (1 s) and the 0.1 s line
  EXPECT_FLOAT_EQ(p->Line(9)->GetFillAmount(), 1.0f);
  EXPECT_EQ(Marker(*p), glm::vec3(dot10.x, dot10.y + 50.0f, 1.0f));
  EXPECT_NE(ChildNamed(r.panelObject.Get(), "ModelShowPanel(Clone)"), nullptr);
  EXPECT_FALSE(p->curWeapon->GetActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("REWARD_MAX_LEVEL", 0), 20);
  EXPECT_EQ(p->BtnNext->onClick.GetListenerCount(), 1);
}

// Winning level 33 (block 4 reached before): keys on 1, 4, 7, boxes on 3 and 8, a coin on 6,
// the weapon on 10; dot 3 is a box dot: the marker is lifted, the box plays and the reward box
// view opens 0.5 s after the line.
TEST(BattleResultPanel, MaxLevelThirtyThreeOpensTheRewardBox) {
  ResultWorld r;
  BattleResultPanel* p = r.Show(33, 33, true, 30);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->IndexLevel, 3);
  EXPECT_EQ(Icons(*p), (std::map<int, SettleRewardType>{{1, SettleRewardType::Key},
                                                         {3, SettleRewardType::Box},
                                                         {4, SettleRewardType::Key},
                                                         {6, SettleRewardType::Coin},
                                                         {7, SettleRewardType::Key},
                                                         {8, SettleRewardType::Box},
                                                         {10, SettleRewardType::Weapon}}));
  const glm::vec2 dot2 = p->Dot(2);
  EXPECT_EQ(Marker(*p), glm::vec3(dot2.x, dot2.y + 30.0f, 1.0f));
  r.Seconds(1.2f);
  BattleResultItem* box = nullptr;
  for (const auto& item : p->Items)
    if (item->Index == 3) box = item.Get();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->Anim->IsPlaying("BoxItemAni"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("REWARD_MAX_LEVEL", 0), 33);
  EXPECT_EQ(ChildNamed(r.panelObject.Get(), "RewardBoxView(Clone)"), nullptr);
  EXPECT_EQ(p->BtnNext->onClick.GetListenerCount(), 0);
  r.Seconds(0.5f);
  EXPECT_NE(ChildNamed(r.panelObject.Get(), "RewardBoxView(Clone)"), nullptr);
  EXPECT_EQ(p->BtnNext->onClick.GetListenerCount(), 1);
}

// Replaying an older level: no new dot, no line, the buttons wired right after the win clip;
// "again" then runs the play-again job.
TEST(BattleResultPanel, ReplayOfAnOlderLevelOnlyWiresTheButtons) {
  ResultWorld r;
  BattleResultPanel* p = r.Show(5, 12, true, 12);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->IsNewRewardLevel);
  const glm::vec2 dot2 = p->Dot(2);
  EXPECT_EQ(Marker(*p), glm::vec3(dot2.x, dot2.y, 1.0f));
  EXPECT_FLOAT_EQ(p->Line(1)->GetFillAmount(), 1.0f);
  r.Seconds(0.9f);
  EXPECT_EQ(p->BtnReplay->onClick.GetListenerCount(), 0);
  r.Seconds(0.2f);
  p->BtnReplay->onClick.Invoke();
  EXPECT_EQ(r.jobs, 1);
  EXPECT_TRUE(r.map->GetActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("REWARD_MAX_LEVEL", 0), 12);
}

// Going on: the panel goes at once and "ready" is sent; 2.3 s later the entry panel of the next
// level opens, unless the pending call is cancelled first; a loss without stamina re-enters the
// same level, through the rating prompt when it is due there; with stamina the job replays.
TEST(BattleResultPanel, TheWayOnOpensTheEntryPanelAfterTwoPointThreeSeconds) {
  struct Case {
    const char* what;
    bool win;
    int stamina;
    int dueLevel;
    bool cancel;
    int entryLevel;  // 0: no entry panel
    bool prompt;
    int jobs;
  };
  const Case cases[] = {
      {"win: next level", true, 5, 0, false, 5, false, 0},
      {"win, cancelled in time", true, 5, 0, true, 0, false, 0},
      {"loss without stamina", false, 0, 0, false, 4, false, 0},
      {"loss without stamina, prompt due", false, 0, 4, false, 0, true, 0},
      {"loss with stamina", false, 5, 0, false, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResultWorld r;
    struct Ready : engine::mvc::Mediator {
      Ready() : engine::mvc::Mediator("ReadyProbe") {}
      std::vector<std::string> ListNotificationInterests() const override { return {"ready"}; }
      void HandleNotification(const engine::mvc::Notification&) override { ++count; }
      int count = 0;
    };
    auto probe = std::make_shared<Ready>();
    KTCore::OrrinFacade::Instance()->RegisterMediator(probe);
    kelvo::Player::Instance().SetAssessmentLevel(c.dueLevel);
    BattleResultPanel* p = r.Show(4, 4, c.win, 4);
    ASSERT_NE(p, nullptr);
    PhysicalContrl::physicalVaule() = c.stamina;
    r.Seconds(1.2f);
    (c.win ? p->BtnNext : p->BtnFailReplay)->onClick.Invoke();
    const bool leaves = c.jobs == 0;
    EXPECT_EQ(r.Alive(), !leaves);
    EXPECT_EQ(probe->count, leaves ? 1 : 0);
    EXPECT_EQ(r.jobs, c.jobs);
    EXPECT_TRUE(r.map->GetActiveSelf());
    r.Seconds(2.2f);
    if (c.cancel) UIManager::CancelCurrCoroutine();
    EXPECT_EQ(Find<EnterViewPanel>(), nullptr);
    r.Seconds(0.2f);
    EnterViewPanel* entry = Find<EnterViewPanel>();
    EXPECT_EQ(entry != nullptr, c.entryLevel != 0);
    if (entry) {
      EXPECT_EQ(entry->mChallengeID, c.entryLevel);
    }
    EXPECT_EQ(Find<EvaluatePromptView>() != nullptr, c.prompt);
    EXPECT_FALSE(UIManager::cor());
    KTCore::OrrinFacade::Instance()->RemoveMediator("ReadyProbe");
  }
}

// The parachute: never on a key or box dot, below level 15, without a loaded rewarded ad or
// after 6 today; level 15 as the highest level always shows it (counted, the clip slowed).
TEST(BattleResultPanel, ParachuteRule) {
  struct Case {
    const char* what;
    int level;
    bool ads;
    int shownToday;
    bool shown;
  };
  const Case cases[] = {
      {"level 14", 14, true, 0, false},         {"level 15 highest 15", 15, true, 0, true},
      {"five shown today", 15, true, 5, true},  {"six shown today", 15, true, 6, false},
      {"no ad loaded", 15, false, 0, false},    {"box dot 18", 18, true, 0, false},
      {"last digit 6", 26, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResultWorld r(c.ads);
    UIManager::RewardExhibitionCount(c.shownToday);
    BattleResultPanel* p = r.Show(c.level, c.level, true, c.level);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->BtnReward->GetGameObject()->GetActiveSelf(), c.shown);
    EXPECT_EQ(UIManager::RewardExhibitionCount(), c.shownToday + (c.shown ? 1 : 0));
    if (c.shown) {
      EXPECT_TRUE(p->Animation->IsPlaying("WinRewardParachute"));
      EXPECT_FLOAT_EQ(p->Animation->GetState("WinRewardParachute")->speed, 0.2f);
      r.Seconds(1.2f);
      p->BtnReward->onClick.Invoke();
      EXPECT_TRUE(p->Settle->GetGameObject()->GetActiveSelf());
      EXPECT_TRUE(p->Settle->isWinPanel);
      const kelvo::LevelDefine* row = DataManager::Instance().csvData->GetLevelByID(c.level);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(p->Settle->dollars, row->coinsStar1 + row->coinsStar2 + row->coinsStar3);  // the level's three-star coins
      EXPECT_EQ(p->Settle->battleResultPanel.Get(), p);
      EXPECT_FALSE(p->BtnReward->GetGameObject()->GetActiveSelf());
    }
  }
}

// A path with fewer dots and lines than the block needs: the overrun is logged and clamped to
// the last dot and line, and the panel goes on to wire its buttons.
TEST(BattleResultPanel, DotsAndLinesOutOfRangeAreClamped) {
  ResultWorld r;
  testsupport::LogCapture log;
  r.beforeShow = [](BattleResultPanel* p) {
    while (p->Dots->GetChildCount() > 6) engine::Object::DestroyImmediate(p->Dots->GetChild(6)->GetGameObject());
    while (p->linePoint->GetChildCount() > 5)
      engine::Object::DestroyImmediate(p->linePoint->GetChild(5)->GetGameObject());
  };
  BattleResultPanel* p = r.Show(9, 9, true, 8);
  ASSERT_NE(p, nullptr);
  const glm::vec2 last = p->Dot(5);
  EXPECT_EQ(Marker(*p), glm::vec3(last.x, last.y, 1.0f));
  EXPECT_NE(log.Text().find("dot 8 is outside the path's 6 dots; dot 5 is used"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("the path has 5 lines for dot 9"), std::string::npos);
  r.Seconds(1.2f);
  EXPECT_FLOAT_EQ(p->Line(4)->GetFillAmount(), 1.0f);
  EXPECT_EQ(p->BtnNext->onClick.GetListenerCount(), 1);
}

// A loss shows the score and wires home (leaves for the map) and replay.
TEST(BattleResultPanel, LossShowsTheScoreAndHomeLeaves) {
  ResultWorld r;
  BattleResultPanel* p = r.Show(6, 8, false, 8);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->FailState->GetActiveSelf());
  EXPECT_FALSE(p->WinState->GetActiveSelf());
  EXPECT_EQ(p->TxtFailScore->GetText(), "321");
  EXPECT_TRUE(p->Animation->IsPlaying("FailAnimationNew"));
  p->BtnFailHome->onClick.Invoke();
  EXPECT_FALSE(r.Alive());
  EXPECT_TRUE(r.map->GetActiveSelf());
  r.Seconds(3.0f);
  EXPECT_EQ(Find<EnterViewPanel>(), nullptr);
}

// The menu scene reached after a won battle: GameView makes the panel over the hidden map, its
// canvas renders through "CameraShop"; going on shows the map again ("ready") and opens the
// next level's entry panel over it 2.3 s later.
TEST(BattleResultPanel, TheMenuSceneShowsItForAFinishedBattle) {
  LevelFlowWorld w(false);
  testsupport::LogCapture log;
  Proxy().create(1, 100, 100, 100, 3, 1, 1);
  KT::Data::PlayerShootParam shot = Proxy().shootParam();
  shot.winLose = WinOrLose::Win;
  shot.phase = ShootPhase::Gold;
  Proxy().shootParam(shot);
  KTCore::OrrinFacade::Instance()->SendNotification("free");
  engine::Tween::KillAll();
  bool loaded = false;
  KT::Loader::ResLoaderMgr::Instance().LoadSceneAsync("Game", KT::Loader::ResCacheMode(4), nullptr,
                                                      [&loaded](const std::string&) { loaded = true; });
  ASSERT_TRUE(w.StepUntil([&] { return loaded && Find<BattleResultPanel>() != nullptr; }, 240)) << log.Text();
  BattleResultPanel* p = Find<BattleResultPanel>();
  GameView* view = Find<GameView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(p->GetTransform()->GetParent(), view->GetTransform());
  engine::GameObject* map = view->GetTransform()->GetChild(0)->GetGameObject();
  EXPECT_FALSE(map->GetActiveSelf());
  EXPECT_EQ(p->CurrLevel, 3);
  auto* canvas = p->GetGameObject()->GetComponent<engine::Canvas>();
  EXPECT_EQ(canvas->worldCamera.Get(), engine::GameObject::Find("CameraShop")->GetComponent<engine::Camera>());
  w.world.StepSeconds(1.2);
  p->BtnNext->onClick.Invoke();
  EXPECT_EQ(Find<BattleResultPanel>(), nullptr);
  EXPECT_TRUE(map->GetActiveSelf());
  EXPECT_NE(view->challengeView.Get(), nullptr);  // "ready" showed the map
  w.world.StepSeconds(2.4);
  EnterViewPanel* entry = Find<EnterViewPanel>();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->mChallengeID, 4);
  EXPECT_EQ(entry->GetTransform()->GetParent(), view->GetTransform());
  UIManager::CancelCurrCoroutine();
}
