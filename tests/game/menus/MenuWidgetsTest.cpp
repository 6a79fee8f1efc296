// The small UI widgets (mini-object slots, icon tab, frame animators, light sweep, turntable,
// font switch) and the battle guide's typewriter, close and touch hint, on the shipped
// templates.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "../data/DataSourceWorld.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"
#include "engine/Render/Material.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/menus/AutoLoadMiniPrefab.h"
#include "game/menus/FrameAnim.h"
#include "game/menus/GuideModelCtrl.h"
#include "game/menus/IconButton.h"
#include "game/menus/ImageFlashEffect.h"
#include "game/menus/SequenceOfFramesAni.h"
#include "game/menus/SequentialFrameAnimation.h"
#include "game/menus/TextFontChange.h"
#include "game/menus/TouchHelp.h"
#include "game/shooting/TouchTipsManager.h"
#include "game/menus/UIGuidePanel.h"
#include "game/shooting/DragProcessor.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"

using datasourcetest::DataSourceWorld;
using Slot = AutoLoadMiniPrefab;

namespace {

int Parked(const std::string& key) {
  return Vanto::ObjectPool::Instance()->ParkedCount({Vanto::ObjectPool::PoolType::UI_permanent, key});
}

std::vector<engine::Sprite> MakeSprites(int n) { return std::vector<engine::Sprite>(static_cast<std::size_t>(n)); }

template <class C>
C* Disabled(testsupport::TestWorld& world, const std::string& name) {
  engine::GameObject* go = world.Create(name);
  go->AddComponent<engine::Image>();
  C* c = go->AddComponent<C>();
  c->SetEnabled(false);  // stepped by hand
  return c;
}

int ShownIndex(const engine::Image* image, const std::vector<engine::Sprite>& sprites) {
  for (std::size_t i = 0; i < sprites.size(); ++i)
    if (image->sprite.Get() == &sprites[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Disabled and enabled again within 0.01 s the slot keeps its mini object; after longer it
// goes back to the pool. A list given before the slot fills is applied when it fills.
TEST(AutoLoadMiniPrefab, KeepsItsObjectBriefAndReleasesAfterTheDelay) {
  DataSourceWorld w;
  engine::GameObject* go = w.world.Create("Slot");
  go->AddComponent<engine::RectTransform>();
  go->SetActive(false);
  auto* slot = go->AddComponent<AutoLoadMiniPrefabText>();
  slot->miniPrefabType = Slot::MiniPrefabType::GoldBuffer;
  slot->SetData({std::string("x2")});
  EXPECT_EQ(slot->MiniObject(), nullptr);
  go->SetActive(true);
  engine::GameObject* mini = slot->MiniObject();
  ASSERT_NE(mini, nullptr);
  EXPECT_EQ(mini->GetTransform()->GetParent(), go->GetTransform());
  EXPECT_EQ(mini->GetComponentInChildren<engine::Text>()->GetText(), "x2");

  go->SetActive(false);
  go->SetActive(true);  // same frame: well within 0.01 s
  w.world.Step(3);
  EXPECT_EQ(slot->MiniObject(), mini);
  EXPECT_EQ(Parked("GoldBuffer"), 0);

  go->SetActive(false);
  w.world.Step(2);
  EXPECT_EQ(slot->MiniObject(), nullptr);
  EXPECT_EQ(Parked("GoldBuffer"), 1);
  go->SetActive(true);
  EXPECT_EQ(slot->MiniObject(), mini);  // popped back from the pool
  EXPECT_EQ(Parked("GoldBuffer"), 0);
  slot->SetData({std::string("x3")});
  EXPECT_EQ(mini->GetComponentInChildren<engine::Text>()->GetText(), "x3");
}

// The button slot sets both images and replaces the click by sound + action; a third entry
// that is not an action leaves the click with its sound only.
TEST(AutoLoadMiniPrefab, ButtonSlotSetsImagesAndClick) {
  DataSourceWorld w;
  engine::GameObject* go = w.world.Create("Slot");
  go->AddComponent<engine::RectTransform>();
  go->SetActive(false);
  auto* slot = go->AddComponent<AutoLoadMiniPrefabButton>();
  slot->miniPrefabType = Slot::MiniPrefabType::Button;
  go->SetActive(true);
  engine::GameObject* mini = slot->MiniObject();
  ASSERT_NE(mini, nullptr);
  engine::Sprite bg, icon;
  int clicks = 0;
  slot->SetData({engine::Ref<engine::Sprite>(&bg), &icon, engine::Action<>(slot, [&clicks] { ++clicks; })});
  EXPECT_EQ(mini->GetComponent<engine::Image>()->sprite.Get(), &bg);
  EXPECT_EQ(mini->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Image>()->sprite.Get(), &icon);
  auto* button = mini->GetComponent<engine::Button>();
  button->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  slot->SetData({&bg, &icon, std::string("not an action")});
  button->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  auto* rect = dynamic_cast<engine::RectTransform*>(mini->GetTransform());
  EXPECT_EQ(rect->GetOffsetMin(), glm::vec2(0.0f));
  EXPECT_EQ(rect->GetOffsetMax(), glm::vec2(0.0f));
}

// Frames shown by the repeating animator, fixed step by fixed step (0.02 s, a frame every
// 0.05 s, i.e. every third step).
TEST(FrameAnimators, SequenceOfFramesAniTable) {
  testsupport::TestWorld world;
  struct Case {
    int sprites, loopTimes;
    std::vector<int> shown;  // index after each interval
    bool playingAtEnd;
  };
  const Case cases[] = {
      {4, -1, {1, 2, 0, 1, 2, 0}, true},  // the last sprite is never shown
      {1, -1, {0, 0, 0}, true},           // count 0: sprite 0 every interval
      {3, 1, {1, 0}, false},              // one pass, then it stops on sprite 0
  };
  for (const Case& c : cases) {
    auto sprites = MakeSprites(c.sprites);
    auto* ani = Disabled<SequenceOfFramesAni>(world, "Seq");
    ani->mImage = ani->GetGameObject()->GetComponent<engine::Image>();
    for (auto& s : sprites) ani->mSequenceSprite.emplace_back(&s);
    ani->loopTimes = c.loopTimes;
    ani->Play();
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      for (int step = 0; step < 3; ++step) ani->FixedUpdate();
      EXPECT_EQ(ShownIndex(ani->mImage.Get(), sprites), c.shown[i]) << c.sprites << " sprites, interval " << i;
    }
    EXPECT_EQ(ani->IsPlaying(), c.playingAtEnd) << c.sprites;
  }
  // A stop request ends at the next return to sprite 0.
  auto sprites = MakeSprites(4);
  auto* ani = Disabled<SequenceOfFramesAni>(world, "Stop");
  ani->mImage = ani->GetGameObject()->GetComponent<engine::Image>();
  for (auto& s : sprites) ani->mSequenceSprite.emplace_back(&s);
  ani->Play();
  for (int step = 0; step < 3; ++step) ani->FixedUpdate();
  ani->Stop();
  for (int step = 0; step < 6; ++step) ani->FixedUpdate();
  EXPECT_FALSE(ani->IsPlaying());
  EXPECT_EQ(ShownIndex(ani->mImage.Get(), sprites), 0);
}

// The ten-frame animator: started on its first frame it shows 1..9 and stops leaving 9; after
// Play it starts from 2; looping goes on from 1; indexes past a short list show nothing.
TEST(FrameAnimators, SequentialFrameAnimationTable) {
  testsupport::TestWorld world;
  world.Step();  // a frame time for the hand-driven updates
  struct Case {
    bool byPlay, loop;
    int sprites, steps;
    int shownAtEnd;
    bool playingAtEnd;
  };
  const Case cases[] = {
      {false, false, 10, 9, 9, true},    // 1..9
      {false, false, 10, 12, 9, false},  // 10 reached: stops on the last sprite
      {true, false, 10, 1, 2, true},     // Play starts at index 1, raised before showing
      {false, true, 10, 10, 1, true},    // the loop goes on from 1
      {false, false, 3, 9, 2, true},     // past the list: the last valid sprite stays
  };
  for (const Case& c : cases) {
    auto sprites = MakeSprites(c.sprites);
    auto* ani = Disabled<SequentialFrameAnimation>(world, "Seq10");
    for (auto& s : sprites) ani->m_spriteList.emplace_back(&s);
    ani->m_fps = 1000.0f;  // one index per update
    ani->m_loop = c.loop;
    if (c.byPlay)
      ani->Play();
    else
      ani->Load();
    for (int i = 0; i < c.steps; ++i) ani->Update();
    EXPECT_EQ(ShownIndex(ani->GetGameObject()->GetComponent<engine::Image>(), sprites), c.shownAtEnd)
        << c.byPlay << c.loop << c.sprites << " " << c.steps;
    EXPECT_EQ(ani->IsPlaying(), c.playingAtEnd) << c.steps;
  }
}

// The one-shot animator sets its sprites then deactivates its object; without sprites it logs.
TEST(FrameAnimators, FrameAnimPlaysOnceAndHides) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  auto sprites = MakeSprites(3);
  engine::GameObject* go = world.Create("Burst");
  auto* image = go->AddComponent<engine::Image>();
  auto* anim = go->AddComponent<FrameAnim>();
  anim->PlayAnimation();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "pls cfg animationSprites"));
  EXPECT_EQ(anim->image.Get(), image);
  for (auto& s : sprites) anim->animationSprites.emplace_back(&s);
  go->SetActive(false);
  anim->PlayAnimation();
  EXPECT_TRUE(go->GetActiveSelf());
  world.StepSeconds(0.2);
  EXPECT_FALSE(go->GetActiveSelf());
  EXPECT_EQ(ShownIndex(image, sprites), 2);
}

// The tab's setters change the widgets only on a change; the sweep's interval grows past a
// longer duration and its copy carries the parameters.
TEST(Widgets, IconButtonAndImageFlash) {
  testsupport::TestWorld world;
  engine::GameObject* go = world.Create("Tab");
  auto* tab = go->AddComponent<IconButton>();
  tab->m_Image01 = world.Create("A")->AddComponent<engine::Image>();
  tab->m_Image02 = world.Create("B")->AddComponent<engine::Image>();
  tab->m_Arrow = world.Create("Arrow")->AddComponent<engine::Image>();
  tab->m_selectColor = engine::Color(1, 0, 0, 1);
  world.Step();  // first frame applies all three
  EXPECT_TRUE(tab->m_Image01->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(tab->m_Image02->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(tab->m_Arrow->GetGameObject()->GetActiveSelf());
  tab->isSelect(true);
  EXPECT_EQ(tab->m_Arrow->color.g, 0.0f);
  tab->m_Image01->color = engine::Color::White();
  tab->isSelect(true);  // unchanged: nothing written
  EXPECT_EQ(tab->m_Image01->color.g, 1.0f);
  tab->isNormalState(false);
  EXPECT_TRUE(tab->m_Image02->GetGameObject()->GetActiveSelf());
  tab->isNeedArrow(true);
  EXPECT_TRUE(tab->m_Arrow->GetGameObject()->GetActiveSelf());

  testsupport::LogCapture log;
  engine::Material sweep;
  sweep.SetName("Sweep");
  engine::GameObject* img = world.Create("Shine");
  img->SetActive(false);
  img->AddComponent<engine::Image>();
  auto* flash = img->AddComponent<ImageFlashEffect>();
  flash->Material = &sweep;
  flash->Duration = 4.0f;
  img->SetActive(true);
  EXPECT_FLOAT_EQ(flash->Interval, 4.5f);
  ASSERT_NE(flash->DynaMaterial(), nullptr);
  EXPECT_EQ(flash->DynaMaterial()->GetName(), "Sweep(Copy)");
  EXPECT_FLOAT_EQ(flash->DynaMaterial()->GetFloat("_LightInterval"), 4.5f);
  EXPECT_FLOAT_EQ(flash->DynaMaterial()->GetFloat("_LightAngle"), 45.0f);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Duration need less Interval"));
  // A text is refused.
  engine::GameObject* txt = world.Create("Label");
  txt->SetActive(false);
  txt->AddComponent<engine::Text>();
  txt->AddComponent<ImageFlashEffect>()->Material = &sweep;
  txt->SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "FlashEffec need component type"));
}

// Turntable speeds, fixed step by fixed step, from touches the way a player drags.
TEST(TouchHelp, SpeedTable) {
  testsupport::TestWorld world;
  testsupport::InputDriver input(world);
  auto* turn = world.CreateWith<TouchHelp>("Model");
  world.Step();
  EXPECT_EQ(turn->tempSpeed, 8.0f);  // the automatic speed from the first frame
  turn->SetEnabled(false);  // stepped by hand below
  struct Case {
    float speed;
    int diversion;
    const char* what;  // "right", "left", "hold", "none"
    float after;
  };
  const Case cases[] = {
      {125, 0, "right", 135}, {135, -1, "right", 130}, {0, 0, "left", -10}, {-125, 0, "left", -135},
      {-135, 1, "left", -130}, {5, -1, "hold", 4}, {-5, 1, "hold", -4}, {130, -1, "none", 129},
      {3, -1, "none", 4},      {-130, 1, "none", -129}, {-3, 1, "none", -4}, {20, 0, "none", 20},
  };
  for (const Case& c : cases) {
    turn->tempSpeed = c.speed;
    turn->touchDiversion = c.diversion;
    const std::string what = c.what;
    if (what == "right" || what == "left") {
      input.Down({500, 500});
      world.Step();
      input.Move({what == "right" ? 520.0f : 480.0f, 500});
      world.Step();
    } else if (what == "hold") {
      input.Down({500, 500});
      world.Step();
      world.Step();  // the finger stays: stationary
    }
    turn->tempSpeed = c.speed;  // frames stepped above may have run fixed steps of their own
    turn->FixedUpdate();
    EXPECT_EQ(turn->tempSpeed, c.after) << c.speed << " " << c.what;
    input.Up();
    input.RunUntilIdle();
  }
}

// Text widgets made after the font switch start with its font.
TEST(Widgets, TextFontChangeSetsTheDefaultFont) {
  testsupport::TestWorld world;
  EXPECT_EQ(world.CreateWith<engine::Text>("Before")->font, "Default");
  engine::GameObject* go = world.Create("Fonts");
  go->SetActive(false);
  go->AddComponent<TextFontChange>()->font = "Arial";
  go->SetActive(true);
  EXPECT_EQ(world.CreateWith<engine::Text>("After")->font, "Arial");
}

namespace {

// A guide bubble from the shipped template; no battle view (the guide is switched off in this
// game, so no battle ever makes one).
UIGuidePanel* MakeGuide(testsupport::TestWorld& world, const std::string& text) {
  engine::GameObject* go = world.Instantiate("UnPack/Guide");
  auto* guide = go ? go->GetComponent<UIGuidePanel>() : nullptr;
  if (guide) guide->MWords = text;
  return guide;
}

}  // namespace

// The typewriter types 20 characters per second once the entrance clip has run, then shows the
// finger and the close button; an empty text finishes at once.
TEST(UIGuidePanel, TypesAtTwentyCharactersPerSecondAfterTheEntrance) {
  DataSourceWorld w;
  UIGuidePanel* guide = MakeGuide(w.world, "Drag to aim, release to fire");  // 28 characters
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(guide->btnClose->GetGameObject()->GetActiveSelf());
  guide->OnInit(1, nullptr, nullptr);
  EXPECT_FALSE(KT::Util::DragProcessor::IsActivated());
  ASSERT_TRUE(guide->go);
  w.world.StepSeconds(0.45);  // the 0.5 s entrance has not run yet
  EXPECT_EQ(guide->words->GetText(), "");
  w.world.StepSeconds(0.55);  // about 0.5 s of typing
  const std::string shown = guide->words->GetText();
  EXPECT_NEAR(static_cast<double>(shown.size()), 10.0, 2.0);
  EXPECT_EQ(guide->MWords.rfind(shown, 0), 0u);
  EXPECT_FALSE(guide->isFinish);
  w.world.StepSeconds(1.2);
  EXPECT_EQ(guide->words->GetText(), guide->MWords);
  EXPECT_TRUE(guide->isFinish);
  EXPECT_TRUE(guide->goFingerGuide->GetActiveSelf());
  EXPECT_TRUE(guide->btnClose->GetGameObject()->GetActiveSelf());

  UIGuidePanel* empty = MakeGuide(w.world, "");
  w.world.StepSeconds(0.6);
  EXPECT_TRUE(empty->isFinish);
  EXPECT_TRUE(empty->btnClose->GetGameObject()->GetActiveSelf());
}

// With an Arabic system language the whole text shows at once after the entrance, so the
// bubble can be closed.
TEST(UIGuidePanel, ArabicShowsTheTextAtOnce) {
  testsupport::TestWorld::Config config;
  config.overrides.push_back("application.systemLanguage=Arabic");
  testsupport::TestWorld world(config);
  testsupport::ShippedContent content;
  UIGuidePanel* guide = MakeGuide(world, "مرحبا بك");
  ASSERT_NE(guide, nullptr);
  world.StepSeconds(0.6);
  EXPECT_EQ(guide->words->GetText(), guide->MWords);
  EXPECT_TRUE(guide->btnClose->GetGameObject()->GetActiveSelf());
}

// A close that cannot read the battle still gives the drag input back, completes and logs.
TEST(UIGuidePanel, CloseWithoutABattleStillCompletes) {
  DataSourceWorld w;
  testsupport::LogCapture log;
  UIGuidePanel* guide = MakeGuide(w.world, "Hi");
  ASSERT_NE(guide, nullptr);
  int done = 0, closed = 0;
  guide->OnInit(3, nullptr, engine::Action<>(guide, [&done] { ++done; }));
  guide->OnCloseGuidePanel = engine::Action<>(guide, [&closed] { ++closed; });
  engine::Ref<engine::GameObject> figure = guide->go;
  guide->OnClose();
  w.world.Step();
  EXPECT_TRUE(KT::Util::DragProcessor::IsActivated());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(guide->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(figure);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "guide exist error=UIGuidePanel:OnClose"));
  KT::Util::DragProcessor::IsActivated() = false;
}

namespace {

struct Hint {
  explicit Hint(testsupport::TestWorld& world) {
    engine::GameObject* root = world.Create("HintRoot");
    manager = root->AddComponent<TouchTipsManager>();
    hint = world.Create("Hint");
    hint->SetActive(false);
    engine::GameObject* rect = world.Create("Rect");
    manager->touchTipsRect = rect->AddComponent<engine::RectTransform>();
    rect->AddComponent<engine::Image>();
    rect->GetTransform()->SetParent(hint->GetTransform(), false);
    manager->txtTips = world.Create("Text")->AddComponent<engine::Text>();
    manager->doQuitWork = engine::Action<>(manager, [this] { ++quits; });
  }
  TouchTipsManager* manager;
  engine::GameObject* hint;
  int quits = 0;
};

}  // namespace

// The hint shows for touches from half the screen height up and blinks for 4 s; an interrupt
// ends it within 0.1 s plus the running wait and runs the quit work.
TEST(TouchTipsManager, BlinksFourSecondsOrUntilInterrupted) {
  testsupport::TestWorld world;
  const float half = static_cast<float>(engine::Screen::GetHeight()) / 2.0f;
  Hint h(world);
  h.manager->tryShowTips({100, half - 1.0f});
  EXPECT_FALSE(h.hint->GetActiveSelf());
  h.manager->tryShowTips({100, half});
  EXPECT_TRUE(h.hint->GetActiveSelf());
  EXPECT_EQ(h.manager->txtTips->GetText(), "Best Control Area");
  EXPECT_TRUE(h.manager->isAnimated);
  world.StepSeconds(3.9);
  EXPECT_TRUE(h.manager->isAnimated);
  world.StepSeconds(0.2);
  EXPECT_FALSE(h.manager->isAnimated);
  EXPECT_FALSE(h.hint->GetActiveSelf());
  EXPECT_EQ(h.quits, 0);

  Hint cut(world);
  cut.manager->tryShowTips({100, half + 10.0f});
  world.StepSeconds(1.2);
  cut.manager->interrupt();
  world.StepSeconds(0.25);  // the running wait ends at 1.5 s, then 0.1 s more
  EXPECT_TRUE(cut.manager->isAnimated);
  world.StepSeconds(0.2);
  EXPECT_FALSE(cut.manager->isAnimated);
  EXPECT_FALSE(cut.hint->GetActiveSelf());
  EXPECT_EQ(cut.quits, 1);

  Hint idle(world);
  idle.manager->interrupt();
  world.Step();
  EXPECT_TRUE(idle.manager->bInterrupt);
  EXPECT_EQ(idle.quits, 0);
}

// The shipped templates of the widgets load with their parts; the guide figure takes its pose
// by trigger.
TEST(Widgets, ShippedTemplatesLoad) {
  testsupport::TestWorld world;
  testsupport::ShippedContent content;
  for (const char* path : {"NEW_Prefabs/Mini/Multiple", "NEW_Prefabs/Mini/Power", "NEW_Prefabs/Mini/GoldBuffer"}) {
    engine::GameObject* go = world.Instantiate(path);
    ASSERT_NE(go, nullptr) << path;
    EXPECT_NE(go->GetComponentInChildren<engine::Text>(), nullptr) << path;
  }
  engine::GameObject* tab = world.Instantiate("NEW_Prefabs/IconButton");
  ASSERT_NE(tab, nullptr);
  auto* icon = tab->GetComponent<IconButton>();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->m_Image01 && icon->m_Image02 && icon->m_Arrow);

  engine::GameObject* figure = world.Instantiate(UIGuidePanel::FIGURE_PATH);
  ASSERT_NE(figure, nullptr);
  auto* model = figure->GetComponent<GuideModelCtrl>();
  ASSERT_NE(model, nullptr);
  world.Step();
  model->SetModelState(2);
  world.Step(2);
  auto* animator = figure->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Guide_2"));
}
