// The panel framework over the pool: tag paths, layers, re-opening during an exit clip,
// message order, a missing template, the life of callbacks a controller binds; and the three
// object pools.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Resources/Resources.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "game/core/Vanto/GameCoroutine.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/core/kelvo/ObjectPool.h"
#include "game/core/kelvo/ObjectPools.h"
#include "game/data/PlayerInfo.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using Vanto::GlobalConstans;
using Vanto::UILayer;
using Tag = GlobalConstans::UITag;
using Msg = GlobalConstans::UIMessageContent;

namespace {

// A panel that records its hooks into a shared journal.
std::string g_journal;

template <UILayer L, bool WithExitClip = false>
class Panel : public Vanto::UISubController {
 public:
  UILayer layer() const override { return L; }
  std::string p_exitAnimationName() const override { return WithExitClip ? "Close" : ""; }
  void Init(engine::GameObject* root) override {
    UISubController::Init(root);
    p_messageEventDic[Msg::OpenCancelBtn] = [this] { g_journal += Root()->GetName() + ":msg "; };
    p_messageEventDic[Msg::UpdateBattleButtle] = [this] { g_journal += Root()->GetName() + ":shots "; };
  }
  void OnEnter() override { g_journal += Root()->GetName() + ":enter "; }
  void OnExit() override { g_journal += Root()->GetName() + ":exit "; }
};
using NormalPanel = Panel<UILayer::Noraml>;
using OverlayPanel = Panel<UILayer::Overlay>;
// A panel whose binding helper a test may call.
class BindingPanel : public NormalPanel {
 public:
  using Vanto::UISubController::Bound;
};
using PopupPanel = Panel<UILayer::Popup>;
using ClipPopup = Panel<UILayer::Popup, true>;

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_journal.clear();
    world.WriteContent("resources/Clips/Close.clip.json",
                       R"({"length": 0.5, "frameRate": 30, "wrapMode": "Once"})");
    world.WriteContent("resources/Clips/PanelEnter.clip.json",
                       R"({"length": 0.2, "frameRate": 30, "wrapMode": "Once"})");
    for (Tag t : {Tag::Loading, Tag::MaskBG, Tag::Main, Tag::SwitchWeapon, Tag::Roller, Tag::ShootQuit,
                  Tag::Statement}) {
      const std::string path = GlobalConstans::uiPathDic().at(t);
      world.WriteContent(
          "resources/" + path + ".json",
          R"({"rect": {}, "components": [{"type": "Animation", "fields": {"playAutomatically": false,
                             "clips": [{"asset": "Clips/PanelEnter"}, {"asset": "Clips/Close"}]}}]})");
    }
    world.Create("Pool")->AddComponent<Vanto::ObjectPool>();
    auto* root = world.Create("UIRoot");
    root->AddComponent<engine::RectTransform>();
    world.Create("Top")->GetTransform()->SetParent(root->GetTransform(), false);
    ui = root->AddComponent<Vanto::UIMainController>();
  }
  std::string Open() const {
    std::string names;
    for (auto* c : ui->ActiveControllers()) names += c->Root()->GetName() + " ";
    return names;
  }

  testsupport::TestWorld world;
  Vanto::UIBaseController* ui = nullptr;
};

}  // namespace

// Every tag has a path by its rule; names already ending in "Panel" get no second one.
TEST(GlobalConstans, EveryTagFollowsItsPathRule) {
  ASSERT_EQ(GlobalConstans::uiPathDic().size(), 35u);
  const std::map<Tag, std::string> fixed{{Tag::Evaluate, "NEW_Prefabs/EvaluationPopUp"},
                                         {Tag::GuideHand, "NEW_Prefabs/FingerGuide"},
                                         {Tag::RecommendWeaponUpgrade, "NEW_Prefabs/ReCommendPowerPanel"},
                                         {Tag::GunAdPanel, "NEW_Prefabs/GunAdPanel"},
                                         {Tag::WeaponStrengthenPanel, "NEW_Prefabs/WeaponStrengthenPanel"},
                                         {Tag::Loading, "NEW_Prefabs/LoadingPanel"},
                                         {Tag::Stars, "NEW_Prefabs/Stars"},
                                         {Tag::TipUI, "NEW_Prefabs/TipUI"}};
  for (const auto& [tag, path] : fixed)
    EXPECT_EQ(GlobalConstans::uiPathDic().at(tag), path) << GlobalConstans::Name(tag);
  EXPECT_EQ(GlobalConstans::Name(Tag::RecommendWeaponUpgrade), "RecommendWeaponUpgrade");
  EXPECT_EQ(GlobalConstans::Name(Msg::ShowSwitchWeaponBtn), "ShowSwitchWeaponBtn");
  EXPECT_EQ(GlobalConstans::uiAtlasPathDic().at(GlobalConstans::UIAtlas::NewQuillfenWeaponIcon),
            "QuillfenWeaponIcon");
  EXPECT_EQ(GlobalConstans::PrefabPathDic().at(GlobalConstans::PrefabTag::CelebrationsFX),
            "NEW_Prefabs/CelebrationsFX");
  const auto rewards = GlobalConstans::MakeRewardWeaponList();
  ASSERT_EQ(rewards.size(), 48u);
  EXPECT_EQ(rewards[0], 11);
  EXPECT_EQ(rewards[1], 7);
  EXPECT_EQ(rewards[5], 16);
  EXPECT_EQ(rewards[32], 30);
  EXPECT_EQ(rewards[2], 0);
}

// The panels the start-up opens or names resolve in the shipped content.
TEST(GlobalConstans, StartUpPanelsResolveInTheShippedContent) {
  for (Tag t : {Tag::Splash, Tag::Loading}) {
    const fs::path file =
        fs::path(BOLTMERE_CONTENT_DIR) / "resources" / (GlobalConstans::uiPathDic().at(t) + ".json");
    EXPECT_TRUE(fs::exists(file)) << file;
  }
}

TEST_F(PanelTest, OneOpenPanelPerLayerExceptOverlay) {
  ui->OpenControllerr<PopupPanel>(Tag::Roller);
  ui->OpenControllerr<PopupPanel>(Tag::ShootQuit);  // Popup replaces Popup
  EXPECT_EQ(Open(), "ShootQuitPanel(Clone) ");
  ui->OpenControllerr<ClipPopup>(Tag::Statement);
  ui->OpenControllerr<OverlayPanel>(Tag::Main);
  ui->OpenControllerr<OverlayPanel>(Tag::SwitchWeapon);  // Overlay stacks
  ui->OpenControllerr<NormalPanel>(Tag::Loading);
  ui->OpenControllerr<NormalPanel>(Tag::MaskBG);  // Noraml replaces Noraml, whatever the tag
  EXPECT_EQ(Open(), "StatementPanel(Clone) MainPanel(Clone) SwitchWeaponPanel(Clone) MaskBGPanel(Clone) ");
  EXPECT_EQ(ui->FindController(Tag::MaskBG)->Root()->GetTransform()->GetParent(),
            static_cast<engine::Transform*>(ui->GetLayerTransform(UILayer::Noraml)));
  g_journal.clear();
  ui->OpenControllerr<OverlayPanel>(Tag::Main);  // already open: nothing
  EXPECT_EQ(g_journal, "");
  // Messages reach every open panel in opening order.
  ui->SendControllerMessage(Msg::OpenCancelBtn);
  EXPECT_EQ(
      g_journal,
      "StatementPanel(Clone):msg MainPanel(Clone):msg SwitchWeaponPanel(Clone):msg MaskBGPanel(Clone):msg ");
  // Closing twice exits once; closing a tag never opened does nothing.
  g_journal.clear();
  ui->CloseController(Tag::Main);
  ui->CloseController(Tag::Main);
  ui->CloseController(Tag::GameQuit);
  EXPECT_EQ(g_journal, "MainPanel(Clone):exit ");
}

TEST_F(PanelTest, AnExitClipDelaysTheReturnToThePoolAndAReopenCancelsIt) {
  ui->OpenControllerr<ClipPopup>(Tag::Statement);
  engine::GameObject* root = ui->FindController(Tag::Statement)->Root();
  ui->CloseController(Tag::Statement);
  EXPECT_TRUE(root->GetActiveSelf());  // the 0.5 s clip plays first
  world.StepSeconds(0.3);
  ui->OpenControllerr<ClipPopup>(Tag::Statement);  // re-opened during the clip
  world.StepSeconds(0.5);
  EXPECT_TRUE(root->GetActiveSelf());
  EXPECT_EQ(g_journal, "StatementPanel(Clone):enter StatementPanel(Clone):exit StatementPanel(Clone):enter ");
  ui->CloseController(Tag::Statement);
  world.StepSeconds(0.6);
  EXPECT_FALSE(root->GetActiveSelf());  // parked in the pool
  // Without a clip the root is parked before OnExit runs.
  ui->OpenControllerr<NormalPanel>(Tag::Loading);
  engine::GameObject* loading = ui->FindController(Tag::Loading)->Root();
  ui->CloseController(Tag::Loading);
  EXPECT_FALSE(loading->GetActiveSelf());
}

TEST_F(PanelTest, AMissingTemplateOpensNothing) {
  testsupport::LogCapture log;
  ui->OpenControllerr<PopupPanel>(Tag::GameQuit);  // no template written
  EXPECT_EQ(Open(), "");
  EXPECT_EQ(ui->FindController(Tag::GameQuit), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "GameQuit"));
}

// A shot counted by the battle record reaches the open panels through the run's wiring, and
// only them.
TEST_F(PanelTest, TheBattleRecordsShotCountReachesOpenPanels) {
  EXPECT_EQ(static_cast<int>(Msg::UpdateBattleButtle), PlayerInfo::UI_MESSAGE_UPDATE_BATTLE_BUTTLE);
  ui->OpenControllerr<OverlayPanel>(Tag::Main);
  ui->OpenControllerr<OverlayPanel>(Tag::SwitchWeapon);
  ui->CloseController(Tag::SwitchWeapon);
  g_journal.clear();
  PlayerInfo info;
  info.CostBullet();
  EXPECT_EQ(g_journal, "MainPanel(Clone):shots ");
}

// Whatever a controller binds through Bound (a click, a toggle, a tween's end, a delayed call
// on either host) is dead once the controller is gone or its manager is destroyed, and is
// never called even when the engine still holds it.
TEST_F(PanelTest, CallbacksBoundByAControllerDieWithItAndWithItsManager) {
  engine::Button* button = world.CreateWith<engine::Button>("Button");
  engine::Toggle* toggle = world.CreateWith<engine::Toggle>("Toggle");
  struct Form {
    const char* name;
    // Hands a callback bound by `c` to the engine; the action it returns is what was bound.
    std::function<engine::Action<>(BindingPanel&, int&)> arm;
  };
  const Form forms[] = {
      {"button click",
       [&](BindingPanel& c, int& calls) {
         auto a = c.Bound([&calls] { ++calls; });
         button->onClick.AddListener(a);
         return a;
       }},
      {"toggle change",
       [&](BindingPanel& c, int& calls) {
         toggle->onValueChanged.AddListener(c.Bound<bool>([&calls](bool) { ++calls; }));
         return c.Bound([] {});
       }},
      {"tween end",
       [&](BindingPanel& c, int& calls) {
         auto a = c.Bound([&calls] { ++calls; });
         engine::Tween::Float(0.0f, 1.0f, 0.1f, [](float) {})->OnComplete(a);
         return a;
       }},
      {"tween delayed call",
       [&](BindingPanel& c, int& calls) {
         auto a = c.Bound([&calls] { ++calls; });
         engine::Tween::DelayedCall(0.1f, a);
         return a;
       }},
      {"game delayed call",
       [&](BindingPanel& c, int& calls) {
         auto a = c.Bound([&calls] { ++calls; });
         kelvo::Game::DelayedCall(a, 0.1f);
         return a;
       }},
      {"panel delayed call",
       [&](BindingPanel& c, int& calls) {
         auto a = c.Bound([&calls] { ++calls; });
         Vanto::GameCoroutine::DelayedCall(a, 0.1f);
         return a;
       }},
  };
  auto fire = [&] {
    button->onClick.Invoke();
    toggle->onValueChanged.Invoke(true);
    world.StepSeconds(0.3);
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    button->onClick.RemoveAllListeners();
    toggle->onValueChanged.RemoveAllListeners();
    int calls = 0;
    {  // alive: the forms reach their callback
      BindingPanel c;
      c.Init(nullptr);
      engine::Action<> a = form.arm(c, calls);
      fire();
      EXPECT_EQ(calls, 1);
      EXPECT_FALSE(a.Expired());
    }
    calls = 0;
    {  // the controller is freed first
      auto c = std::make_unique<BindingPanel>();
      c->Init(nullptr);
      engine::Action<> a = form.arm(*c, calls);
      c.reset();
      EXPECT_TRUE(a.Expired());
      fire();
      EXPECT_EQ(calls, 0);
    }
  }
  // The manager is destroyed while its controller still waits for the sweep.
  BindingPanel* managed = ui->CreatController<BindingPanel>(Tag::Main);
  ASSERT_NE(managed, nullptr);
  int calls = 0;
  std::vector<engine::Action<>> bound;
  for (const Form& form : forms) bound.push_back(form.arm(*managed, calls));
  engine::Object::Destroy(ui->GetGameObject());
  for (const auto& a : bound) EXPECT_TRUE(a.Expired());
  fire();
  EXPECT_EQ(calls, 0);
}

TEST(ObjectPools, PopPushAndDeadItems) {
  testsupport::TestWorld world;
  world.WriteContent("resources/Items/Chip.json", R"({"name": "Chip"})");
  auto* pool = world.Create("Pool")->AddComponent<Vanto::ObjectPool>();
  const Vanto::ObjectPool::PoolLabel label{Vanto::ObjectPool::PoolType::UI_Game, "Chip"};
  engine::GameObject* a = pool->Pop(label, "Items/Chip");
  engine::GameObject* b = pool->Pop(label, "Items/Chip");
  ASSERT_TRUE(a && b && a != b);
  pool->Push(a);
  pool->Push(b);
  EXPECT_FALSE(a->GetActiveSelf());
  EXPECT_EQ(pool->Pop(label, "Items/Chip"), b);  // last in, first out
  EXPECT_TRUE(b->GetActiveSelf());
  // A parked object that died elsewhere is skipped. Compared by id: the freed object's memory
  // may be reused for the new one.
  const std::int64_t deadId = a->GetInstanceID();
  engine::Object::DestroyImmediate(a);
  engine::GameObject* c = pool->Pop(label, "Items/Chip");
  ASSERT_TRUE(c);
  EXPECT_NE(c->GetInstanceID(), deadId);
  EXPECT_NE(c, b);
  // An object not popped parks under Normal and its name.
  engine::GameObject* loose = world.Create("Loose");
  pool->Push(loose);
  EXPECT_EQ(pool->Pop({Vanto::ObjectPool::PoolType::Normal, "Loose"}, "Items/None"), loose);
  testsupport::LogCapture log;
  EXPECT_EQ(pool->Pop({Vanto::ObjectPool::PoolType::Normal, "None"}, "Items/None"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Items/None"));

  // The text pool hands out oldest first and skips items destroyed with their scene.
  world.WriteContent("resources/UnPack/TextItem.json",
                     R"({"name": "TextItem", "rect": {}, "components": [{"type": "Text"}]})");
  auto& texts = kelvo::ObjectPool::GetInstance();
  texts.OnClear();
  engine::GameObject* t1 = texts.GetObj(0, "TextItem");
  engine::GameObject* t2 = texts.GetObj(0, "TextItem");
  engine::GameObject* t3 = texts.GetObj(0, "TextItem");
  ASSERT_TRUE(t1 && t2 && t3);
  EXPECT_EQ(t1->GetName(), "TextItem");
  texts.RecycleObj(0, t1->GetComponent<engine::Text>());
  texts.RecycleObj(0, t2->GetComponent<engine::Text>());
  texts.RecycleObj(0, t3->GetComponent<engine::Text>());
  engine::Object::DestroyImmediate(t1);
  EXPECT_EQ(texts.GetObj(0, "TextItem"), t2);
  EXPECT_EQ(texts.GetObj(0, "TextItem"), t3);
  texts.OnClear();

  // The template-keyed pool: only its own objects go back; a destroyed parked copy is replaced.
  auto* prefab = world.Instantiate("Items/Chip");
  engine::GameObject* shell = kelvo::ObjectPools::GetObject(prefab);
  kelvo::ObjectPools::Destroy(shell);
  EXPECT_FALSE(shell->GetActiveSelf());
  EXPECT_EQ(kelvo::ObjectPools::GetObject(prefab), shell);
  kelvo::ObjectPools::Destroy(shell);
  const std::int64_t shellId = shell->GetInstanceID();
  engine::Object::DestroyImmediate(shell);
  engine::GameObject* fresh = kelvo::ObjectPools::GetObject(prefab);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh->GetInstanceID(), shellId);
  kelvo::ObjectPools::Destroy(loose);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unable to pool Loose"));
}
