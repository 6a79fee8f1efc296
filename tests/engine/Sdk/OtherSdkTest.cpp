/*
 * Exercises the Facebook, Adjust, advertising id, Firebase and TalkingData interfaces through the
 * same harness. Requests are answered through callbacks once harness time moves on, and each SDK's
 * script decides whether the answer is a success, an error or nothing at all. Logged events keep
 * their typed values in the SDK's own list, while SdkLog holds a text form of each call with keys
 * masked. A new harness is made at the start of each test, and script changes come after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/SdkHarness.h"

using namespace engine::sdk;
using testsupport::SdkHarness;

TEST(Facebook, InitCompletesLaterAndAppEventsKeepTheirTypes) {
  SdkHarness sdk;
  int inits = 0;
  std::vector<bool> hides;
  EXPECT_FALSE(Facebook::IsInitialized());
  Facebook::Init([&] { ++inits; }, [&](bool shown) { hides.push_back(shown); });
  EXPECT_EQ(inits, 0);
  EXPECT_FALSE(Facebook::IsInitialized());
  sdk.Seconds(0.5);
  EXPECT_EQ(inits, 1);
  EXPECT_TRUE(Facebook::IsInitialized());
  Facebook::ActivateApp();
  Facebook::LogAppEvent("EVT_REVIEW_GAME", std::nullopt,
                        Facebook::Params{{"LEVEL", 5}, {"GO_AHEADID", std::string("True")}});
  Facebook::LogAppEvent("EventLevelEnd", std::nullopt, Facebook::Params{{"ParameterSuccess", true}});
  // An empty parameter list and no list at all are different things: this event stores a list with
  // no entries, while the next one stores none.
  Facebook::LogAppEvent("EVT_SLOTMACHINE_OPEN", std::nullopt, Facebook::Params{});
  Facebook::LogAppEvent("EVT_FIRST_OPEN_TALENT_ENOUGH_POINT");
  Facebook::LogAppEvent("EVT_INT_AD", 1.0f, Facebook::Params{{"INT_TAG", std::string("x")}});
  const auto& ev = Facebook::LoggedEvents();
  ASSERT_EQ(ev.size(), 5u);
  // std::get throws if the variant holds another type, so these lines check the stored type as
  // well as the value.
  EXPECT_EQ(std::get<int>(ev[0].parameters->at(0).second), 5);
  EXPECT_EQ(std::get<std::string>(ev[0].parameters->at(1).second), "True");
  EXPECT_TRUE(std::get<bool>(ev[1].parameters->at(0).second));
  EXPECT_TRUE(ev[2].parameters && ev[2].parameters->empty());
  EXPECT_FALSE(ev[3].parameters);
  EXPECT_EQ(ev[4].valueToSum, 1.0f);
  // The text form is the event name, the value to sum or "none", and then key=value:type for each
  // parameter, so the integer 5 under LEVEL becomes "LEVEL=5:int".
  EXPECT_EQ(SdkLog::Calls("Facebook", "LogAppEvent")[0].args,
            (std::vector<std::string>{"EVT_REVIEW_GAME", "none", "LEVEL=5:int", "GO_AHEADID=True:string"}));
  Facebook::SimulateHide(false);
  sdk.Frames(1);
  EXPECT_EQ(hides, (std::vector<bool>{false}));
}

TEST(Facebook, FailedInitSilenceAndCancelledAppLink) {
  SdkHarness sdk;
  Facebook::GetScript().initialises = false;
  int inits = 0, links = 0;
  Facebook::Init([&] { ++inits; }, [](bool) {});
  sdk.Seconds(1);
  // The init callback runs even when initialisation fails. It only says that the attempt is over,
  // and IsInitialized() tells how it ended.
  EXPECT_EQ(inits, 1);
  EXPECT_FALSE(Facebook::IsInitialized());

  Facebook::GetScript().deferredTargetUrl = "boltmere://level/3";
  auto cancelled = Facebook::FetchDeferredAppLinkData([&](const Facebook::AppLinkResult&) { ++links; });
  std::string url;
  Facebook::FetchDeferredAppLinkData([&](const Facebook::AppLinkResult& r) {
    ++links;
    url = r.TargetUrl;
  });
  // Cancelling before any time passes drops the first request only. Two were made, so exactly one
  // answer is expected.
  Facebook::Cancel(cancelled);
  sdk.Seconds(1);
  EXPECT_EQ(links, 1);
  EXPECT_EQ(url, "boltmere://level/3");

  Facebook::GetScript().silent = true;
  Facebook::FetchDeferredAppLinkData([&](const Facebook::AppLinkResult&) { ++links; });
  sdk.Seconds(5);
  // Still the one answer from before: the silent script gives this third request nothing, even
  // after five seconds.
  EXPECT_EQ(links, 1);
}

TEST(Facebook, AlreadyInitialisedAtStartWhenScripted) {
  SdkHarness sdk;
  Facebook::GetScript().initialisedAtStart = true;
  // True without any Init call and without time passing.
  EXPECT_TRUE(Facebook::IsInitialized());
}

TEST(Adjust, DelayedStartFirstPackagesAttributionAndEvents) {
  SdkHarness sdk;
  AdjustConfig config("k8vq2mzn5rhy", AdjustEnvironment::Production, true);
  config.setLogLevel(AdjustLogLevel::Info);
  config.setDelayStart(5);
  config.setUrlStrategy("china");
  // A session parameter and an event before the start, as a first start does.
  Adjust::addSessionCallbackParameter("abtesting", "3");
  // Asking for the first packages lifts the start delay of 5 seconds configured above.
  Adjust::sendFirstPackages();
  Adjust::trackEvent(AdjustEvent(""));
  Adjust::start(config);
  // The id is not known at start; it arrives as time passes, and the check after one second finds
  // it.
  EXPECT_EQ(Adjust::getAdid(), "");
  sdk.Frames(1);
  EXPECT_TRUE(Adjust::IsRunning());  // first packages asked for: no 5 s wait
  sdk.Seconds(1);
  EXPECT_EQ(Adjust::getAdid(), Adjust::GetScript().adid);
  AdjustEvent conversion("p4xw9c");
  conversion.addCallbackParameter("google_conversion", R"({"attributed":true})");
  Adjust::trackEvent(conversion);
  const auto& tracked = Adjust::TrackedEvents();
  ASSERT_EQ(tracked.size(), 2u);
  // An event tracked before the start is kept and marked as such, and it carries the session
  // parameter added before it.
  EXPECT_TRUE(tracked[0].sentBeforeStart);
  EXPECT_EQ(tracked[0].sessionParameters.at(0), (std::pair<std::string, std::string>{"abtesting", "3"}));
  EXPECT_EQ(tracked[1].callbackParameters.at(0).second, R"({"attributed":true})");
  EXPECT_EQ(Adjust::GetConfig()->getUrlStrategy(), "china");
  EXPECT_EQ(SdkLog::Calls("Adjust", "start")[0].args[0], "***");

  // A new harness puts Adjust back to not running. This time no first packages are requested, so
  // the delay applies: at 4.9 s it is still waiting, and at 4.9 + 0.2 = 5.1 s it runs.
  SdkHarness again;
  Adjust::start(config);
  again.Seconds(4.9);
  EXPECT_FALSE(Adjust::IsRunning());
  again.Seconds(0.2);
  EXPECT_TRUE(Adjust::IsRunning());
}

TEST(AdvertisingId, AnswersLaterRefusesAtOnceAndCancelledNeverAnswers) {
  SdkHarness sdk;
  int answers = 0;
  std::string gotId, gotError;
  // Starts as true so that the false checked later can only have come from the callback.
  bool gotTracking = true;
  AdvertisingId::GetScript().trackingEnabled = false;
  ASSERT_TRUE(AdvertisingId::Request([&](const std::string& id, bool tracking, const std::string& error) {
    ++answers;
    gotId = id;
    gotTracking = tracking;
    gotError = error;
  }));
  // The optional last argument of Request receives a token, which is what Cancel needs to find the
  // pending answer.
  SdkDispatcher::Token token = 0;
  ASSERT_TRUE(
      AdvertisingId::Request([&](const std::string&, bool, const std::string&) { ++answers; }, &token));
  AdvertisingId::Cancel(token);
  EXPECT_EQ(answers, 0);
  sdk.Seconds(1);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(gotId, AdvertisingId::GetScript().id);
  EXPECT_FALSE(gotTracking);
  EXPECT_EQ(gotError, "");

  AdvertisingId::GetScript().error = "no play services";
  AdvertisingId::Request([&](const std::string& id, bool, const std::string& error) {
    ++answers;
    gotId = id;
    gotError = error;
  });
  sdk.Seconds(1);
  EXPECT_EQ(gotError, "no play services");
  // An error answer comes with an empty id, replacing the one stored by the earlier success.
  EXPECT_EQ(gotId, "");

  AdvertisingId::GetScript().supported = false;
  // When the id is unsupported, Request returns false at once and never calls back. The total
  // stays at 2: one success and one error.
  EXPECT_FALSE(AdvertisingId::Request([&](const std::string&, bool, const std::string&) { ++answers; }));
  sdk.Seconds(1);
  EXPECT_EQ(answers, 2);
}

TEST(AnalyticsSdks, EventsAreRecordedInOrderWithTypedValues) {
  SdkHarness sdk;
  FirebaseAnalytics::LogEvent("L12_LV_IN");
  FirebaseAnalytics::LogEvent("EVT_REVIEW_GAME_5", "GO_AHEAD", "True");
  FirebaseAnalytics::LogEvent("TALENT_DRAWCOUNT_2", {{"Talent_ID", std::int64_t{7}}});
  ASSERT_EQ(FirebaseAnalytics::LoggedEvents().size(), 3u);
  // The value was passed as a 64-bit integer and must be read back as exactly that type.
  EXPECT_EQ(std::get<std::int64_t>(FirebaseAnalytics::LoggedEvents()[2].parameters[0].value), 7);

  TalkingData::Start("7C19B04E2AF6D835C1E0A97B4D2F6183", "US");
  TalkingData::SetVerboseLogDisable();
  auto account = TalkingData::Account(TalkingData::GetDeviceId());
  account->SetAccountType(TalkingData::ACCOUNT_TYPE_ANONYMOUS);
  account->SetGameServer("0");
  account->SetLevel(12);
  TalkingData::OnEvent("EventLevelStart", {{"Level", "12"}});
  TalkingData::OnEvent("lvl_12_enter", {{"default", "0"}});
  EXPECT_TRUE(TalkingData::IsStarted());
  EXPECT_EQ(TalkingData::GetChannelId(), "US");
  EXPECT_EQ(account->GetGameServer(), "0");
  EXPECT_EQ(TalkingData::LoggedEvents()[1].parameters.at(0).second, "0");
  EXPECT_EQ(SdkLog::Calls("TalkingData", "Start")[0].args, (std::vector<std::string>{"***", "US"}));

  auto path = std::filesystem::temp_directory_path() / "boltmere_sdk_calls.jsonl";
  ASSERT_TRUE(SdkLog::WriteJsonLines(path.string()));
  std::ifstream in(path);
  // Reads the whole file into one string. The extra parentheses keep the line from being parsed as
  // a function declaration.
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find("\"L12_LV_IN\""), std::string::npos);
  // The masking must also hold in the exported file, so the full key passed to Start may not
  // appear anywhere in it.
  EXPECT_EQ(all.find("7C19B04E2AF6D835C1E0A97B4D2F6183"), std::string::npos);
  std::filesystem::remove(path);
}
