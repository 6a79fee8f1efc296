// The main menu over the loaded battlefield (coins, buttons, messages), its start gate, and the
// rating prompt's due levels, on the shipped content and tables.
#include <gtest/gtest.h>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Core/Transform.h"
#include "engine/App/Application.h"
#include "engine/UI/Button.h"
#include "engine/Platform/Settings.h"
#include "engine/UI/Text.h"
#include "engine/Util/Utf8.h"
#include "game/data/GlobalDataSource.h"
#include "game/menus/EvaluateController.h"
#include "game/menus/MainPanelController.h"
#include "support/LogCapture.h"

using levelflowtest::LevelFlowWorld;
using levelflowtest::Tag;
using Msg = Vanto::GlobalConstans::UIMessageContent;

namespace {

engine::GameObject* MainChild(LevelFlowWorld& w, const char* path) {
  Vanto::UISubController* main = w.ui->FindController(Tag::Main);
  engine::Transform* t = main && main->Root() ? main->Root()->GetTransform()->Find(path) : nullptr;
  return t ? t->GetGameObject() : nullptr;
}

std::string MainText(LevelFlowWorld& w, const char* path) {
  engine::GameObject* go = MainChild(w, path);
  engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->GetText() : "<none>";
}

// Presses a button of the main panel as a tap does.
void Press(LevelFlowWorld& w, const char* path) {
  engine::GameObject* go = MainChild(w, path);
  engine::Button* button = go ? go->GetComponentInChildren<engine::Button>() : nullptr;
  ASSERT_NE(button, nullptr) << path;
  button->Press();
}

bool Active(LevelFlowWorld& w, const char* path) {
  engine::GameObject* go = MainChild(w, path);
  return go && go->GetActiveSelf();
}

}  // namespace

// Splash entry → level 1 loads → the main menu over the field shows the saved coins, the
// settings button and the three buttons (stamina stays hidden); the coin text follows
// UpdateGoldShow; the start of play closes the menu.
TEST(MainMenu, OverTheLoadedFieldShowsTheCoins) {
  LevelFlowWorld w;
  kelvo::Player::Instance().SetDollars(1234, "test");
  GlobalDataSource::Instance().SplashEnterAction();
  ASSERT_TRUE(w.StepUntilMenu());
  ASSERT_TRUE(w.ui->IsOpen(Tag::Main));
  EXPECT_EQ(MainText(w, "Gold/ShowText"), "1234");
  for (const char* shown : {"Use", "Gold", "EquipmentButton", "WeaponButton", "EnterButton"})
    EXPECT_TRUE(Active(w, shown)) << shown;
  EXPECT_FALSE(Active(w, "Hp"));

  GlobalDataSource::Instance().dollars(2500);
  EXPECT_EQ(MainText(w, "Gold/ShowText"), "2500");

  w.StepUntil([] { return GlobalDataSource::Instance().enterButtonInteractable; });
  GlobalDataSource::Instance().EnterGame();  // the roller's sure
  EXPECT_FALSE(w.ui->IsOpen(Tag::Main));
  w.world.Step(2);
  EXPECT_FALSE(Active(w, "EnterButton"));  // handed back hidden
}

// The start button's gate, in its order: still loading, a timed level already paid, the due
// rating prompt, otherwise the roller. The menu stays open behind either panel.
TEST(MainMenu, StartGate) {
  struct Case {
    const char* what;
    int level;
    bool loaded;
    int timedRewards;
    const char* tip;  // or null
    bool evaluate, roller;
  };
  const Case cases[] = {
      {"still loading", 1, false, 0, MainPanelController::PleaseWaitTip, false, false},
      {"timed level paid", 8, true, 1, Vanto::GlobalConstans::TimerLevelPassTip, false, false},
      {"timed level not paid", 8, true, 0, nullptr, false, true},
      {"due level (new save: 7)", 7, true, 0, nullptr, true, false},
      {"level 6", 6, true, 0, nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFlowWorld w(false);
    testsupport::LogCapture log;
    Global::currLevel(c.level);
    kelvo::Player::Instance().SetLevelRewardGainCount(c.level, c.timedRewards);
    GlobalDataSource& data = GlobalDataSource::Instance();
    data.enterButtonInteractable = c.loaded;
    data.tipContent.clear();
    MainPanelController::ShowOverField();
    Press(w, "EnterButton");
    EXPECT_EQ(data.tipContent, c.tip ? c.tip : "");
    EXPECT_EQ(w.ui->IsOpen(Tag::Evaluate), c.evaluate);
    EXPECT_EQ(w.ui->IsOpen(Tag::Roller), c.roller);
    EXPECT_TRUE(w.ui->IsOpen(Tag::Main));
  }
}

// No reward weapon left: OpenMainButton keeps the gift button hidden; the weapon message opens
// the weapon screen in place of the menu's buttons (the coins stay).
TEST(MainMenu, GiftButtonFollowsTheRewardWeaponsAndTheWeaponMessageOpensTheScreen) {
  LevelFlowWorld w(false);
  kelvo::Player& player = kelvo::Player::Instance();
  player.GetRewardWeaponData(31);  // makes the entry
  player.SetRewardWeaponData(31, 5);  // all five ads watched before the data is made
  MainPanelController::ShowOverField();
  EXPECT_FALSE(Active(w, "EquipmentButton"));
  EXPECT_TRUE(Active(w, "WeaponButton"));
  EXPECT_TRUE(Active(w, "EnterButton"));

  w.ui->SendControllerMessage(Msg::OpenWeaponStrength);
  EXPECT_TRUE(w.ui->IsOpen(Tag::WeaponStrengthenPanel));
  EXPECT_FALSE(Active(w, "EnterButton"));
  EXPECT_FALSE(Active(w, "Use"));
  EXPECT_TRUE(Active(w, "Gold"));
}

// The menu at level 7 taps its enter button; the rating prompt it opens instead of the roller.
static EvaluateController* OpenRatingPrompt(LevelFlowWorld& w) {
  Global::currLevel(7);
  GlobalDataSource::Instance().enterButtonInteractable = true;
  MainPanelController::ShowOverField();
  Press(w, "EnterButton");
  return dynamic_cast<EvaluateController*>(w.ui->FindController(Tag::Evaluate));
}

// "later" walks 7 → 25 → 50 → 100 → never; a due level outside the list stays; "rate" opens
// the store page and never asks again. Each choice closes the prompt and asks for the roller.
TEST(RatingPrompt, DueLevelProgression) {
  EXPECT_EQ(EvaluateController::NextDueLevel(7), 25);
  EXPECT_EQ(EvaluateController::NextDueLevel(25), 50);
  EXPECT_EQ(EvaluateController::NextDueLevel(50), 100);
  EXPECT_EQ(EvaluateController::NextDueLevel(100), -1);
  EXPECT_EQ(EvaluateController::NextDueLevel(12), 12);
  EXPECT_EQ(EvaluateController::NextDueLevel(-1), -1);

  for (const bool rate : {false, true}) {
    SCOPED_TRACE(rate ? "rate" : "later");
    LevelFlowWorld w(false);
    testsupport::LogCapture log;
    EvaluateController* prompt = OpenRatingPrompt(w);
    ASSERT_NE(prompt, nullptr);
    engine::Transform* text = prompt->Root()->GetTransform()->Find("Frame/bg/InviteLanguage");
    EXPECT_EQ(text->GetGameObject()->GetComponent<engine::Text>()->GetText(), Global::GetLanguage(71000));
    EXPECT_FALSE(Global::GetLanguage(71000).empty());
    const std::size_t urls = engine::Application::GetOpenedURLs().size();
    engine::Transform* button = prompt->Root()->GetTransform()->Find(rate ? "Frame/bg/Rate" : "Frame/bg/later");
    button->GetGameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(kelvo::Player::Instance().GetAssessmentLevel(), rate ? -1 : 25);
    EXPECT_FALSE(w.ui->IsOpen(Tag::Evaluate));
    EXPECT_TRUE(w.ui->IsOpen(Tag::Roller));
    ASSERT_EQ(engine::Application::GetOpenedURLs().size(), urls + (rate ? 1 : 0));
    if (rate) {
      EXPECT_EQ(engine::Application::GetOpenedURLs().back(),
                "market://details?id=" + engine::Application::GetIdentifier());
    }
  }
}

// A device in German or Arabic reads the menu's prompt from its own column of the shipped
// Language table: the German text as it stands, the Arabic one shaped for display (joined
// presentation forms), not the English text.
TEST(RatingPrompt, ANonEnglishDeviceShowsItsOwnLanguage) {
  const std::string english = "Enjoying the range? Please rate the game!";
  for (const char* language : {"German", "Arabic"}) {
    SCOPED_TRACE(language);
    LevelFlowWorld w(false);
    engine::Settings::Set("application.systemLanguage", language);
    EvaluateController* prompt = OpenRatingPrompt(w);
    ASSERT_NE(prompt, nullptr);
    engine::Transform* t = prompt->Root()->GetTransform()->Find("Frame/bg/InviteLanguage");
    ASSERT_NE(t, nullptr);
    const std::string shown = t->GetGameObject()->GetComponent<engine::Text>()->GetText();
    if (std::string(language) == "German") {
      EXPECT_EQ(shown, "Gefällt dir der Schießstand? Bitte bewerte das Spiel!");
    } else {
      EXPECT_NE(shown, english);
      int joined = 0;
      for (char32_t c : engine::util::Utf8::Decode(shown)) joined += c >= 0xFE70 && c <= 0xFEFF;
      EXPECT_GT(joined, 10) << shown;
    }
    engine::Settings::Set("application.systemLanguage", "English");
  }
}
