// The battle HUD's small widgets on their own: the wind indicator's numbers, arrow and show,
// the preparation ring's run and run-back, the cancel hint, the floating combo and energy tips
// and the stamina display.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/Text.h"
#include "game/shooting/BattleWidgets.h"
#include "game/battle_ui/CancelShootCtrl.h"
#include "game/shooting/ComboItem.h"
#include "game/battle_ui/CountDownPanel.h"
#include "game/shooting/UIProgressTip.h"
#include "game/shooting/UIWind_Indicator.h"
#include "support/LogCapture.h"
#include "game/data/PhysicalContrl.h"
#include "support/TestWorld.h"

namespace {

using State = UIWind_Indicator::UIState;

engine::Text* AddText(testsupport::TestWorld& w, engine::Transform* parent, const char* name) {
  engine::GameObject* go = w.Create(name);
  go->GetTransform()->SetParent(parent, false);
  return go->AddComponent<engine::Text>();
}

// An indicator with its texts, arrow and the three place markers.
struct WindRig {
  explicit WindRig(testsupport::TestWorld& w) {
    engine::GameObject* rest = w.Create("WindAnchor");
    rest->GetTransform()->SetPosition({0.0f, 500.0f, 0.0f});
    engine::GameObject* pop = w.Create("WindInitPos");
    pop->GetTransform()->SetPosition({0.0f, 100.0f, 0.0f});
    engine::GameObject* go = w.Create("WindIndicator");
    ui = go->AddComponent<UIWind_Indicator>();
    ui->txt_WindNum = AddText(w, go->GetTransform(), "WindNum");
    ui->windChange = AddText(w, go->GetTransform(), "WindChange");
    engine::GameObject* arrow = w.Create("Arrow");
    arrow->GetTransform()->SetParent(go->GetTransform(), false);
    ui->img_Indicator = arrow->AddComponent<engine::Image>();
    engine::GameObject* place = w.Create("AnchorInd");
    place->GetTransform()->SetParent(go->GetTransform(), false);
    place->GetTransform()->SetLocalPosition({-100.0f, 0.0f, 0.0f});
    ui->anchorInd = place->GetTransform();
    ui->anchor = rest->GetTransform();
    ui->windInitPos = pop->GetTransform();
    ui->OnInit();
  }
  std::string Num() const { return ui->txt_WindNum->text; }
  std::string Change() const { return ui->windChange->text; }
  float ArrowZ() const { return ui->img_Indicator->GetTransform()->GetLocalEulerAngles().z; }
  bool Shown() const { return ui->GetGameObject()->GetActiveSelf(); }
  UIWind_Indicator* ui = nullptr;
};

// Euler z read back in [0, 360): the same angle as the one written.
float SameAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}

}  // namespace

// Strength after buffs, the strength taken away, and the arrow into the wind; a buffed wind
// of 0.01 or less changes nothing; strengths round to 2 places, at least 0.1.
TEST(UIWind_Indicator, NumbersAndArrow) {
  struct Case {
    glm::vec3 wind, buffed;
    bool shown;
    const char* num;
    const char* change;
    float arrowZ;
  };
  const Case cases[] = {
      {{2.345f, 0, 0}, {1.234f, 0, 0}, true, "1.2", "1.1", -270.0f},  // 2.35 - 1.23 = 1.12
      {{0, 0.005f, 0}, {0, 0.005f, 0}, false, "", "", 0.0f},
      {{0.02f, 0, 0}, {0.02f, 0, 0}, true, "0.1", "0.0", -270.0f},
      {{0, 3.0f, 0}, {0, 2.0f, 0}, true, "2.0", "1.0", -180.0f},
      {{-3.0f, 0, 0}, {-2.5f, 0, 0}, true, "2.5", "0.5", -90.0f},
  };
  for (const Case& c : cases) {
    testsupport::TestWorld w;
    WindRig rig(w);
    rig.ui->showWindUI(c.wind, c.buffed);
    EXPECT_EQ(rig.Shown(), c.shown) << c.num;
    EXPECT_EQ(rig.Num(), c.num);
    EXPECT_EQ(rig.Change(), c.change);
    if (c.shown) {
      EXPECT_NEAR(SameAngle(rig.ArrowZ()), SameAngle(c.arrowZ), 1e-3f) << c.num;
    }
  }
  EXPECT_DOUBLE_EQ(UIWind_Indicator::GetWindNum({2.345f, 0, 0}), 2.35);
  EXPECT_DOUBLE_EQ(UIWind_Indicator::GetWindNum({0.125f, 0, 0}), 0.12);  // a tie goes to even
  EXPECT_DOUBLE_EQ(UIWind_Indicator::GetWindNum({0, 0, 0}), 0.1);
}

// The show: pop-up at windInitPos, one frame later the fade-in (state ChangeWind), the
// shrink into the resting place 1.6 s after it started, and at rest scale 0.5 and state None.
// A small buffed wind later leaves the shown wind as it is; a paused battle freezes the show.
TEST(UIWind_Indicator, ShowsThenRestsAtTheTop) {
  testsupport::TestWorld w;
  WindRig rig(w);
  rig.ui->showWindUI({2.0f, 0, 0}, {1.5f, 0, 0});
  engine::Transform* t = rig.ui->GetTransform();
  EXPECT_EQ(t->GetPosition(), rig.ui->windInitPos->GetPosition());
  w.Step();
  EXPECT_EQ(rig.ui->GetState(), State::ChangeWind);
  EXPECT_GE(t->GetLocalScale().x, 0.2f);  // popped small, growing
  EXPECT_LT(t->GetLocalScale().x, 1.0f);
  w.StepSeconds(1.0);
  EXPECT_EQ(rig.ui->GetState(), State::ChangeWind);
  EXPECT_NEAR(glm::distance(rig.ui->img_Indicator->GetTransform()->GetPosition(), rig.ui->anchorInd->GetPosition()), 0.0f,
              1e-3f);
  w.StepSeconds(1.0);
  EXPECT_EQ(rig.ui->GetState(), State::None);
  EXPECT_EQ(t->GetPosition(), rig.ui->anchor->GetPosition());
  EXPECT_NEAR(t->GetLocalScale().x, 0.5f, 1e-4f);
  EXPECT_TRUE(rig.Shown());

  rig.ui->showWindUI({0.004f, 0, 0}, {0.004f, 0, 0});
  EXPECT_EQ(rig.Num(), "1.5");
  EXPECT_EQ(t->GetPosition(), rig.ui->anchor->GetPosition());
}

// A wind rolled while the HUD is hidden (behind the menu) waits at rest, shown, with no
// routine started on the hidden object; the HUD shown, the next wind pops up as usual.
TEST(UIWind_Indicator, RolledUnderAHiddenHudWaitsAtRest) {
  testsupport::TestWorld w;
  testsupport::LogCapture log;
  WindRig rig(w);
  engine::GameObject* hud = w.Create("Hud");
  rig.ui->GetTransform()->SetParent(hud->GetTransform(), true);
  hud->SetActive(false);
  rig.ui->showWindUI({2.0f, 0, 0}, {1.5f, 0, 0});
  w.Step();
  engine::Transform* t = rig.ui->GetTransform();
  EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Text();
  EXPECT_EQ(rig.ui->GetState(), State::None);
  EXPECT_TRUE(rig.Shown());
  EXPECT_EQ(rig.Num(), "1.5");
  EXPECT_EQ(t->GetPosition(), rig.ui->anchor->GetPosition());
  EXPECT_NEAR(t->GetLocalScale().x, 0.5f, 1e-4f);

  hud->SetActive(true);
  rig.ui->showWindUI({3.0f, 0, 0}, {2.5f, 0, 0});
  w.Step();
  EXPECT_EQ(rig.ui->GetState(), State::ChangeWind);
}

// The wind switched off from rest: back to windInitPos, "WindDisableAni", then to rest again.
TEST(UIWind_Indicator, DisableWindFromRest) {
  testsupport::TestWorld w;
  WindRig rig(w);
  rig.ui->GetGameObject()->SetActive(true);
  rig.ui->DisableWind();
  EXPECT_EQ(rig.ui->GetState(), State::DisableWind);
  rig.ui->DisableWind();  // not from rest: ignored
  w.StepSeconds(0.1);
  const float y = rig.ui->GetTransform()->GetPosition().y;
  EXPECT_GT(y, 0.0f);  // on its way from 0 to windInitPos at 100
  EXPECT_LT(y, 100.0f);
  w.StepSeconds(0.2);
  EXPECT_EQ(rig.ui->GetState(), State::None);  // no clip here: its length is 0
  EXPECT_EQ(rig.ui->GetTransform()->GetPosition(), rig.ui->anchor->GetPosition());
}

namespace {
struct RingRig {
  explicit RingRig(testsupport::TestWorld& w) {
    engine::GameObject* host = w.Create("ProgressTip");
    host->SetActive(false);
    tip = host->AddComponent<UIProgressTip>();
    engine::GameObject* ring = w.Create("Ring");
    ring->GetTransform()->SetParent(host->GetTransform(), false);
    ring->SetActive(false);
    engine::GameObject* point = w.Create("Point");
    point->GetTransform()->SetParent(ring->GetTransform(), false);
    point->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);
    tip->parentTrans = ring->GetTransform();
    tip->goPoint = point;
    host->SetActive(true);  // Awake makes the points
  }
  bool RingShown() const { return tip->parentTrans->GetGameObject()->GetActiveSelf(); }
  UIProgressTip* tip = nullptr;
};
}  // namespace

// Twelve points 30 degrees apart; a 1 s preparation lights one more about every 1/12 s and
// hides the ring at its end; a 2 s one ends with 6 lit; a cancel after 0.5 s puts the 6 lit
// points out within 0.1 s. Without the guide build the ring is never used.
TEST(UIProgressTip, RingRunsAndRunsBack) {
  testsupport::TestWorld w;
  RingRig rig(w);
  ASSERT_EQ(rig.tip->pointList.size(), 12u);
  EXPECT_NEAR(SameAngle(rig.tip->pointList[3]->GetTransform()->GetLocalEulerAngles().z), SameAngle(-90.0f), 1e-3f);

  rig.tip->Begin(1.0f);
  EXPECT_TRUE(rig.RingShown());
  w.StepSeconds(0.25);
  EXPECT_NEAR(rig.tip->LitPoints(), 3, 1);
  w.StepSeconds(0.8);
  EXPECT_FALSE(rig.RingShown());
  EXPECT_EQ(rig.tip->LitPoints(), 0);
  EXPECT_FALSE(rig.tip->startTiming);

  rig.tip->Begin(1.0f);
  w.StepSeconds(0.45);
  EXPECT_EQ(rig.tip->LitPoints(), 6);
  rig.tip->RunBack();
  w.StepSeconds(0.12);
  EXPECT_EQ(rig.tip->LitPoints(), 0);
  EXPECT_FALSE(rig.RingShown());

  // A preparation's share p of `seconds` lights ceil(12 p / seconds) points, at most 12; a
  // preparation without length counts as full and never divides by zero.
  struct Lit {
    float seconds, p;
    int lit;
  };
  for (const Lit& c : {Lit{2.0f, 1.0f, 6}, Lit{1.0f, 1.0f, 12}, Lit{1.0f, 0.5f, 6}, Lit{0.5f, 1.0f, 12},
                       Lit{0.0f, 0.5f, 12}, Lit{0.0f, 0.0f, 0}, Lit{-1.0f, 0.3f, 12}})
    EXPECT_EQ(UIProgressTip::LitCount(c.seconds, c.p, 12), c.lit) << c.seconds << " s at " << c.p;
  rig.tip->RunBack();  // run back with nothing started
  w.Step(10);
  EXPECT_EQ(rig.tip->LitPoints(), 0);

  EXPECT_FALSE(rig.tip->Open()) << "no view";
  rig.tip->OnPrepareShoot(1.0f);
  EXPECT_FALSE(rig.RingShown());
}

// The cancel area writes "CANCEL" on its first frame and shows its hint while a pointer is
// down on it or over it.
TEST(CancelShootCtrl, TextsAndHint) {
  testsupport::TestWorld w;
  engine::GameObject* go = w.Create("BtnCancel");
  auto* ctrl = go->AddComponent<CancelShootCtrl>();
  ctrl->cancelAndroid = AddText(w, go->GetTransform(), "Android");
  ctrl->cancelIOS = AddText(w, go->GetTransform(), "IOS");
  engine::GameObject* tips = w.Create("CancelTips");
  tips->SetActive(false);
  ctrl->cancelTips = tips;
  ctrl->cancelTipsTxt = AddText(w, tips->GetTransform(), "Text");
  w.Step();
  EXPECT_EQ(ctrl->cancelAndroid->text, "CANCEL");
  EXPECT_EQ(ctrl->cancelIOS->text, "CANCEL");
  EXPECT_EQ(ctrl->cancelTipsTxt->text, "CANCEL");
  engine::PointerEventData e;
  ctrl->OnPointerDown(e);
  EXPECT_TRUE(tips->GetActiveSelf());
  ctrl->OnPointerUp(e);
  EXPECT_FALSE(tips->GetActiveSelf());
  ctrl->OnPointerEnter(e);
  EXPECT_TRUE(tips->GetActiveSelf());
  ctrl->OnPointerExit(e);
  EXPECT_FALSE(tips->GetActiveSelf());
}

// A combo tip for a hit above the screen's middle starts above the middle, follows it while
// its clip plays, rises, then hides and goes back to the controller's free list; the energy
// tip stays where its clip ended.
TEST(ComboItem, FollowsRisesAndReturnsToTheFreeList) {
  testsupport::TestWorld w;
  engine::GameObject* camGo = w.Create("UICamera");
  auto* camera = camGo->AddComponent<engine::Camera>();
  auto* owner = w.Create("FloatingWords")->AddComponent<FightFloatingWordContrl>();
  auto make = [&](auto* tip) {
    tip->mCamera = camera;
    tip->width = 1920.0f;
    tip->Height = 1080.0f;
    tip->floatContrl = owner;
    tip->GetGameObject()->SetActive(false);
    return tip;
  };
  ComboItem* combo = make(w.Create("Combo")->AddComponent<ComboItem>());
  EnergonItem* energy = make(w.Create("Energon")->AddComponent<EnergonItem>());
  const glm::vec3 hit{0.0f, 2.0f, 10.0f};

  combo->PalyFloatAni(hit);
  EXPECT_TRUE(combo->GetGameObject()->GetActiveSelf());
  const float startY = combo->GetTransform()->GetLocalPosition().y;
  EXPECT_GT(startY, 0.0f);
  EXPECT_NEAR(combo->GetTransform()->GetLocalPosition().x, 0.0f, 1e-3f);
  w.StepSeconds(0.2);
  EXPECT_GT(combo->GetTransform()->GetLocalPosition().y, startY) << "rising (the clip has no length here)";
  EXPECT_TRUE(owner->comboItemList.empty());
  w.StepSeconds(0.3);
  EXPECT_FALSE(combo->GetGameObject()->GetActiveSelf());
  ASSERT_EQ(owner->comboItemList.size(), 1u);
  EXPECT_EQ(owner->comboItemList[0].Get(), combo);

  energy->PalyFloatAni(hit);
  w.StepSeconds(1.0);
  EXPECT_TRUE(energy->GetGameObject()->GetActiveSelf());
  EXPECT_NEAR(energy->GetTransform()->GetLocalPosition().y, startY, 1e-3f);
  EXPECT_EQ(owner->comboItemList.size(), 1u);
}

// The stamina display follows the stamina component on "Global"; full stamina hides the time
// background; once the display is gone the component no longer calls it.
TEST(CountDownPanel, ShowsTheStaminaOfGlobal) {
  testsupport::TestWorld w;
  auto* stamina = w.Create("Global")->AddComponent<PhysicalContrl>();
  stamina->SetEnabled(false);
  engine::GameObject* go = w.Create("Stamina");
  go->SetActive(false);
  auto* panel = go->AddComponent<CountDownPanel>();
  panel->physicalvalVaule = AddText(w, go->GetTransform(), "Value");
  panel->countDownText = AddText(w, go->GetTransform(), "CountDown");
  engine::GameObject* bg = w.Create("CountDownBg");
  panel->countDownBg = bg;
  go->SetActive(true);
  EXPECT_EQ(panel->mPhyVauleCtrl.Get(), stamina);
  EXPECT_TRUE(stamina->GetEnabled());
  ASSERT_EQ(stamina->OnChange.size(), 1u);

  stamina->OnChange[0](3, "12:34", true);
  EXPECT_EQ(panel->physicalvalVaule->text, "3");
  EXPECT_EQ(panel->countDownText->text, "12:34");
  EXPECT_TRUE(bg->GetActiveSelf());
  stamina->OnChange[0](5, "00:00", false);
  EXPECT_EQ(panel->physicalvalVaule->text, "5");
  EXPECT_FALSE(bg->GetActiveSelf());

  engine::Object::DestroyImmediate(go);
  EXPECT_TRUE(stamina->OnChange.empty());
}
