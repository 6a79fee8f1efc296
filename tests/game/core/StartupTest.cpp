// The root object's start-up on a packaged zip: the preference table, the install and table
// read, "startup" then "cred"; the splash whichever way the data gets ready first; the enter
// press; mediator plugs; the language and amount helpers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/FaceBookEvent.h"
#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/core/CoroutineProvider.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/KT/Util/MonoAsyncTask.h"
#include "game/core/VibratorManager.h"
#include "game/loading/SoundEngine.h"
#include "game/core/Messenger.h"
#include "engine/Core/Transform.h"
#include "game/menus/UIManager.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/Global.h"
#include "game/core/Startup/MediatorPlug.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/startup/SplashMediator.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/loading/BGMusic.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// Counts the first-login reports that reach the analytics sink list.
struct FirstLoginSink : FaceBookEvent {
  int* count;
  explicit FirstLoginSink(int* c) : count(c) {}
  void LogFirstLogin() override { ++*count; }
};

testsupport::TestWorld::Config WithPackage() {
  testsupport::TestWorld::Config c;
  c.settingsJson = R"({"application": {"version": "1.2.3"}, "tags": ["Global"]})";
  c.sceneServices = false;  // the root object makes them, as in the scene "Splash"
  return c;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(BOLTMERE_CONTENT_DIR) / "ReadWritePath.zip",
                  world.ContentRoot() / "ReadWritePath.zip");
    if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
    Messenger::AddListener<int>("ENTER_LEVEL", [this](int level) { entered.push_back(level); });
  }
  void TearDown() override {
    if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
    Messenger::Cleanup();
  }
  Global* StartGlobal() {
    engine::GameObject* go = world.Create("Global");
    go->SetTag("Global");
    go->AddComponent<BGMusic>();
    return go->AddComponent<Global>();
  }
  // A splash canvas with its view and plug, as in the title screen.
  SplashView* MakeSplash() {
    engine::GameObject* canvas = world.Create("SplashCanvas");
    canvas->SetActive(false);  // fields first, then Awake
    engine::GameObject* button = world.Create("SureButton");
    button->GetTransform()->SetParent(canvas->GetTransform(), false);
    button->AddComponent<engine::Image>();
    auto* view = canvas->AddComponent<SplashView>();
    view->btn = button->AddComponent<engine::Button>();
    canvas->AddComponent<KT::Entity::MediatorPlug>()->mediatorEnum = KT::Entity::MediatorEnum::Splash;
    canvas->SetActive(true);
    return view;
  }

  // Steps frames until the start-up has handed the table read back and sent "cred" (bounded
  // in wall time: the read runs on the worker thread, whatever the machine's load).
  void WaitForStartup() {
    world.Step(10);
    for (int i = 0; i < 5000 && !(Global::hasStartup() && KTCore::Core::DCore()->IsDataReady()); ++i) {
      KT::Util::AsyncTask::Instance().WaitUntilIdle();
      world.Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    world.Step(2);
  }

  testsupport::TestWorld world{WithPackage()};
  std::vector<int> entered;
};

}  // namespace

TEST_F(StartupTest, InstallsReadsTablesAndSendsStartupThenCred) {
  testsupport::LogCapture log;
  StartGlobal();
  EXPECT_FALSE(Global::hasStartup());
  EXPECT_EQ(KTCore::Core::phase(), KTCore::Core::Init_Phase::phase_finish);
  SplashView* early = MakeSplash();  // registered before the data is ready
  // The table read runs on the worker thread: step frames until its result is handed back,
  // whatever the machine's load (bounded in wall time).
  world.Step(10);
  for (int i = 0; i < 5000 && !early->btnEnabled; ++i) {
    KT::Util::AsyncTask::Instance().WaitUntilIdle();
    world.Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(Global::hasStartup());
  EXPECT_TRUE(KTCore::Core::DCore()->IsDataReady());
  EXPECT_EQ(engine::PlayerPrefs::GetString("APP_VERSION"), "1.2.3");
  EXPECT_TRUE(fs::exists(world.DataPath() / "ReadWritePath/Config/TableData.bin"));
  EXPECT_TRUE(early->btnEnabled);  // shown on "cred"
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PHYSICALVAULE"), 5);
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "---Read Engine Configure Finished ----"));

  // A splash registered after the data is ready shows its button at registration.
  SplashView* late = MakeSplash();
  EXPECT_TRUE(late->btnEnabled);

  // Two quick presses send one entry into level 1, and the first login is reported once.
  kelvo::Player::Instance().SetIsFirstLogin(true);
  int firstLogins = 0;
  kelvo::GMS::instance()->netWorkEventArray.push_back(std::make_unique<FirstLoginSink>(&firstLogins));
  late->LoginBtn();
  late->LoginBtn();
  EXPECT_EQ(entered, std::vector<int>{1});
  EXPECT_EQ(firstLogins, 1);
  EXPECT_FALSE(kelvo::Player::Instance().GetIsFirstLogin());

  // Pause and quit reach the device machine.
  world.Step();
  engine::Application::SetPaused(true);
  EXPECT_EQ(KTCore::Core::DevFSM()->NowState(), KT::FSM::DeviceState::GamePaused);
}

// A battle load that the splash's enter started and that fails (refused at once, or a field
// that does not load) gives the title back once the loading fade has played: the title shows,
// the button counts again with a tip, and the next press enters the level again. It used to
// stay spent over a black screen.
TEST_F(StartupTest, TheRootMakesTheScenesSingletonsFirstInAFixedOrder) {
  Global* global = StartGlobal();
  // Made as the root awakes, before its own steps reach them; those that live on move under it
  // (the vibrator stays with the scene).
  std::vector<std::string> children;
  engine::Transform* root = global->GetTransform();
  for (int i = 0; i < root->GetChildCount(); ++i) children.push_back(root->GetChild(i)->GetGameObject()->GetName());
  EXPECT_EQ(children, (std::vector<std::string>{"_MonoAsyncTask", "_CoroutineProvider", "_SoundEngine"}));
  EXPECT_EQ(KTCore::Core::MonoTask(), KT::Util::MonoAsyncTask::Instance_noneCreate());
  ASSERT_NE(VibratorAndroid::Instance_noneCreate(), nullptr);
  EXPECT_GT(VibratorAndroid::Instance_noneCreate()->GetInstanceID(),
            KT::Sound::SoundEngine::Instance_noneCreate()->GetInstanceID());
  // The server client comes with the root's start, and counts this start after it started.
  EXPECT_EQ(kelvo::GMS::instance_noneCreate(), nullptr);
  world.Step(1);
  kelvo::GMS* gms = kelvo::GMS::instance_noneCreate();
  ASSERT_NE(gms, nullptr);
  EXPECT_GT(gms->GetInstanceID(), VibratorAndroid::Instance_noneCreate()->GetInstanceID());
  EXPECT_TRUE(gms->GetGameObject()->GetScene()->IsPersistent());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(kelvo::GMS::STARTUP_COUNT_KEY, 0), 1);
}

TEST_F(StartupTest, AFailedBattleLoadGivesTheSplashItsEnterBack) {
  testsupport::ShippedContent content;  // the shipped title screen and battle templates
  StartGlobal()->GetGameObject()->AddComponent<UIManager>();  // as in the scene "Splash"
  WaitForStartup();
  ASSERT_TRUE(Global::hasStartup());
  engine::GameObject* title = world.Instantiate("NEW_Prefabs/LoadingPanel_EN");
  ASSERT_TRUE(title);
  SplashView* splash = title->GetComponentInChildren<SplashView>(true);
  ASSERT_TRUE(splash);
  engine::GameObject* loadingCanvas = title->GetTransform()->Find("LoadingView/Canvas")->GetGameObject();
  world.StepSeconds(1.5);  // the button shows a second after the data is ready
  ASSERT_TRUE(splash->btnEnabled);
  struct Case {
    const char* name;
    const char* field;
  };
  for (const Case& c : {Case{"refused at once", "../Bake_Military"}, Case{"a field that does not load", "Field_Missing"}}) {
    SCOPED_TRACE(c.name);
    DataManager::Instance().csvData->GetFieldShapeDataByID(1)->ResourceName = c.field;
    GlobalDataSource::Instance().tipContent.clear();
    testsupport::LogCapture log;
    splash->LoginBtn();
    EXPECT_FALSE(splash->btnEnabled);
    world.StepSeconds(3.0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "battle load failed"));
    EXPECT_TRUE(splash->btnEnabled);
    EXPECT_TRUE(splash->GetGameObject()->GetActiveInHierarchy()) << "the title shows again";
    EXPECT_TRUE(splash->btn->GetInteractable());
    EXPECT_FALSE(loadingCanvas->GetActiveSelf()) << "the loading view has gone";
    EXPECT_EQ(GlobalDataSource::Instance().tipContent, SplashView::LOAD_FAILED_TIP);
  }
  EXPECT_EQ(entered, (std::vector<int>{1, 1}));
}

// The start-up's preference table: new version, same version, a stored group that no group
// defines, "PHYSICALVAULE" already present.
TEST(GlobalStartup, ContrastGroupAndStaminaPreferences) {
  const int valid = kelvo::ContrastTest::testGroupIds().front();
  struct Row {
    const char* name;
    int stored;  // -1: none
    bool expectNew;
  };
  const Row rows[] = {
      {"first start", -1, true}, {"stored valid group", valid, false}, {"unknown group", 9999, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testsupport::TestWorld world(WithPackage());
    const std::string key = kelvo::ContrastTest::CONTRAST_TEST_KEY();
    engine::PlayerPrefs::SetInt("PHYSICALVAULE", 2);
    if (r.stored != -1) engine::PlayerPrefs::SetInt(key, r.stored);
    engine::PlayerPrefs::SetInt(kelvo::ContrastTest::CONTRAST_NEW, 1);
    engine::GameObject* go = world.Create("Global");
    go->SetTag("Global");
    go->AddComponent<Global>();
    EXPECT_EQ(engine::PlayerPrefs::HasKey(kelvo::ContrastTest::CONTRAST_NEW), r.expectNew);
    EXPECT_TRUE(kelvo::ContrastTest::ValidateGroupId(engine::PlayerPrefs::GetInt(key, -1)));
    if (!r.expectNew) {
      EXPECT_EQ(engine::PlayerPrefs::GetInt(key), valid);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PHYSICALVAULE"), 2);  // left as it was
  }
}

// A plug removes only the mediator it registered: an older plug destroyed after a newer one
// of the same kind leaves the newer in the facade and the registry.
TEST_F(StartupTest, APlugRemovesOnlyItsOwnMediator) {
  StartGlobal();
  KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance();
  engine::GameObject* a = world.Create("A");
  auto* first = a->AddComponent<KT::Entity::MediatorPlug>();
  engine::GameObject* b = world.Create("B");
  auto* second = b->AddComponent<KT::Entity::MediatorPlug>();
  ASSERT_TRUE(first->Registered() && second->Registered());
  engine::Object::DestroyImmediate(a);
  EXPECT_EQ(facade->RetrieveMediator("AnonymousMediator").get(), second->Registered());
  EXPECT_EQ(KTCore::Core::MediatorMgr()->collection.count("AnonymousMediator"), 1u);
  engine::Object::DestroyImmediate(b);
  EXPECT_FALSE(facade->HasMediator("AnonymousMediator"));
  EXPECT_EQ(KTCore::Core::MediatorMgr()->collection.count("AnonymousMediator"), 0u);
}

TEST(Global, LanguageAndAmounts) {
  testsupport::TestWorld world;
  testsupport::TableFixture tables{
      {"Language", R"([{"id": 5, "en": "Five", "fr": "Cinq", "ar": "khamsa"}])"}};
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  testsupport::LogCapture log;
  EXPECT_EQ(Global::GetLanguage(5), "Five");  // English device
  EXPECT_EQ(Global::GetLanguage(0), "");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetLanguage id is not in language:0"));
  EXPECT_EQ(Global::GetLanguage(77), "");
  EXPECT_EQ(Global::GetLanguage(77, "fallback"), "fallback");
  const std::pair<int, const char*> amounts[] = {
      {999999, "999999"}, {1000000, "1000K"}, {1234567, "1234.567K"}, {1500000, "1500K"}};
  for (const auto& [count, text] : amounts) EXPECT_EQ(Global::CurrencyScaleConversion(count), text) << count;
}
