// The root component's start-up steps and its language lookup: they drive the data, the
// loading and the outside SDKs' sinks, so they live above those folders (the class and its run
// state are in game/core/Startup/Global.h, where every folder reaches them).
#include "game/core/Startup/Global.h"

#include <optional>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Input/Screen.h"
#include "engine/App/Application.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Core/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Sdk/Facebook.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/AdjuestHelper.h"
#include "game/ads_analytics/analytics/FacebookDeeplink.h"
#include "game/ads_analytics/analytics/GoogleConversion.h"
#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/GamePredata.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/Player.h"
#include "game/loading/BGMusic.h"
#include "game/loading/CopyOnInstall.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/startup/SceneServices.h"

namespace {
constexpr int kNeverSleep = -1;
}

// InitContrastTest stores the group before InitFacebook, because OnFBInitialized reads it back
// from the preferences; defaultRun comes before ReadFinished, which dereferences the core's
// objects. The data is only requested here: the tables arrive through callbacks, so later steps of
// Awake and Start must not count on them.
void Global::Awake() {
  SceneServices::MakeSceneBound();
  engine::Application::SetTargetFrameRate(60);
  engine::Screen::SetSleepTimeout(kNeverSleep);
  engine::Object::DontDestroyOnLoad(GetGameObject());
  InitContrastTest();
  KTCore::Core::defaultRun();
  ReadFinished();
  engine::Time::SetTimeScale(1.0f);
  InitFacebook();
  // Written only when the key is missing, so a returning player's stored value is kept.
  if (!engine::PlayerPrefs::HasKey(physicalVaule))
    engine::PlayerPrefs::SetInt(physicalVaule, physicalStandard);
  // Stamina is read and spent in battle as well as in the menu scene: the root carries its
  // component from the start (the menu scene's arrival finds it there).
  if (!GetGameObject()->GetComponent<PhysicalContrl>()) GetGameObject()->AddComponent<PhysicalContrl>();
  engine::SceneManager::AddActiveSceneChanged(
      engine::SceneManager::ActiveSceneChangedHandler(this, &Global::OnSceneChanged));
  kelvo::AdjuestHelper::Instance().Init();
}

void Global::InitContrastTest() {
  const std::string key = kelvo::ContrastTest::CONTRAST_TEST_KEY();
  // -1 stands for no stored group. A stored group that no longer validates is treated like a first
  // launch: a new one is drawn, saved, marked and reported.
  int group = engine::PlayerPrefs::GetInt(key, -1);
  if (group != -1 && kelvo::ContrastTest::ValidateGroupId(group)) {
    // OnFBInitialized sends its two test events while this key exists, so dropping it on a launch
    // with a kept group ends them.
    engine::PlayerPrefs::DeleteKey(kelvo::ContrastTest::CONTRAST_NEW);
  } else {
    group = kelvo::ContrastTest::RandomGroupId();
    engine::PlayerPrefs::SetInt(key, group);
    engine::PlayerPrefs::SetInt(kelvo::ContrastTest::CONTRAST_NEW, 1);
    StartCoroutine(LogContrastTestGroupIdInFB(group));
    kelvo::AdjuestHelper::Instance().LogABTestingGroupId(group);
  }
  StartCoroutine(kelvo::ContrastTest::Init(group));
}

// Starts the chain that leads to OnTablesRead: install the packaged data, read the tables, prepare
// the presets, send Startup. A failed install, table read or preset step goes to ShowCopyError
// instead.
void Global::ReadFinished() {
  engine::Log::Info("---Read Engine Configure Finished ----");
  KTCore::OrrinFacade* facade = InitFacade();
  KT::Data::CopyOnInstall install;
  // One action serves both places in the call below. It records the app version after Installed,
  // whatever the tables turn out to be; the error action leaves the stored version as it was.
  engine::Action<> finished(this, [this, facade] {
    Installed(facade);
    engine::PlayerPrefs::SetString(KT::Data::CopyOnInstall::APP_VERSION, engine::Application::GetVersion());
  });
  install.ApplicationOn(this, *KTCore::Core::DCore(), {}, finished, finished,
                        engine::Action<>(this, &Global::ShowCopyError));
}

KTCore::OrrinFacade* Global::InitFacade() {
  KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance();
  facade->Initialize();
  if (auto* music = GetGameObject()->GetComponent<BGMusic>())
    KTCore::Core::GameFSM()->registerStateReceiver(music);
  return facade;
}

void Global::ShowCopyError() {
  failed_ = true;
  auto* screen = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(
      COPY_ERROR_TEMPLATE, "", KT::Loader::ResCacheMode::No_Cache);
  // If the template itself cannot be loaded, no screen appears, but the error below is still
  // logged.
  if (screen) engine::Instantiate(screen);
  engine::Log::Error(
      std::string("Start-up stopped: the packaged data could not be installed or read; showing ") +
      COPY_ERROR_TEMPLATE);
}

void Global::Installed(KTCore::OrrinFacade*) {
  StartCoroutine(
      DataManager::Instance().GetTableData([this] { OnTablesRead(); },
                                           // The loader has named the file in its one error.
                                           [this](const kelvo::TableLoadResult&) { ShowCopyError(); }));
}

void Global::OnTablesRead() {
  if (!DataManager::Instance().csvData) {
    ShowCopyError();
    return;
  }
  engine::Log::Info("Start-up: tables read");
  // Without the shooting presets no battle can be played: stopped like a failed table read
  // (the preset loader has named the missing row or field).
  if (!GamePredata::Instance().InitData()) {
    ShowCopyError();
    return;
  }
  // Startup is sent last, so its receivers find tables and presets ready.
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance())
    facade->Send<Events::Startup>();
  // The failure branches return earlier and leave this flag untouched.
  hasStartup_ = true;
}

void Global::OnFBInitialized() {
  engine::sdk::Facebook::ActivateApp();
  engine::Log::Info("Facebook init done");
  // The key exists from the launch that drew the group until a later Awake finds that group valid,
  // so these two events belong to that first launch.
  if (engine::PlayerPrefs::HasKey(kelvo::ContrastTest::CONTRAST_NEW)) {
    const int group = engine::PlayerPrefs::GetInt(kelvo::ContrastTest::CONTRAST_TEST_KEY(), -1);
    engine::sdk::Facebook::LogAppEvent(
        "EVT_VERSION_OPEN", std::nullopt,
        engine::sdk::Facebook::Params{{"version", engine::Application::GetVersion()}});
    engine::sdk::Facebook::LogAppEvent("EVT_CONTRAST_TEST", std::nullopt,
                                       engine::sdk::Facebook::Params{{"CONTRAST_ID", group}});
  }
  if (engine::PlayerPrefs::GetInt(FB_DEEPLINK, 0) == 0) {
    kelvo::FacebookDeeplink::Check();
    // Marked done once Check returns, whatever it finds; the Google check in Start is marked only
    // when its reply comes.
    engine::PlayerPrefs::SetInt(FB_DEEPLINK, 1);
  }
}

void Global::Start() {
  LoadSplashPanel();
  SceneServices::MakeServerClient();
  if (kelvo::GMS* gms = kelvo::GMS::instance()) gms->Init();
  if (engine::PlayerPrefs::GetInt(GOOGLE_CONVERSION, 0) == 0) {
    // A reply sets the flag whether attributed or not; a launch that gets none leaves it at 0 and
    // the next one asks again. The lambda captures nothing and so does not depend on this object's
    // lifetime.
    kelvo::GoogleConversion::Check([](bool attributed, const std::string& reply) {
      engine::PlayerPrefs::SetInt(GOOGLE_CONVERSION, 1);
      if (attributed) kelvo::AdjuestHelper::LogGoogleConversion(reply);
    });
  }
}

void Global::LoadSplashPanel() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (!active || active->GetName() != "Splash") return;
  preScene_ = "Splash";
  KT::Loader::ResLoaderMgr::Instance().LoadAsync(
      "NEW_Prefabs/LoadingPanel_EN", "", KT::Loader::ResCacheMode(5), nullptr,
      [](engine::Object* loaded, const std::string&, const std::string&) {
        // The cast gives null for a failed load or another asset type, and then nothing is
        // created.
        if (auto* prefab = dynamic_cast<engine::GameObject*>(loaded)) engine::Instantiate(prefab);
      });
}

void Global::OnApplicationPause(bool paused) {
  // The device state machine may be absent when this is called; the save below does not depend on
  // it.
  if (KTCore::Core::DevFSM())
    KTCore::Core::DevFSM()->handleStateChg(paused ? KT::FSM::DeviceState::GamePaused
                                                : KT::FSM::DeviceState::GameResume);
  // Saves on pause and on resume. The pause matters most, as a mobile system may end a paused app
  // without a quit call.
  kelvo::Player::Instance().SaveData();
}

void Global::OnApplicationQuit() {
  if (KTCore::Core::DevFSM()) KTCore::Core::DevFSM()->handleStateChg(KT::FSM::DeviceState::GameQuit);
  kelvo::Player::Instance().SaveData();
}

// Looks up a text by id in the column of the device's language, not of a setting in the game.
// Valid ids are above 0; others are logged, while unread tables or an unknown id give an empty
// string without a log entry here.
std::string Global::GetLanguage(int id) {
  if (id <= 0) {
    engine::Log::Error("GetLanguage id is not in language:" + std::to_string(id));
    return {};
  }
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LanguageDefine* row = tables ? tables->GetLanguageByid(id) : nullptr;
  if (!row) return {};
  using L = engine::SystemLanguage;
  switch (engine::Application::GetSystemLanguage()) {
    case L::Arabic:
      return row->ar;  // logical order: the text it is shown in shapes it (Vanto::ArabicFixer)
    case L::Chinese:
    case L::ChineseSimplified:
      return row->cnzh;
    case L::ChineseTraditional:
      return row->cntw;
    case L::Dutch:
      return row->nl;
    case L::Finnish:
      return row->fi;
    case L::French:
      return row->fr;
    case L::German:
      return row->de;
    case L::Hungarian:
      return row->hu;
    case L::Indonesian:
      return row->idn;
    case L::Italian:
      return row->it;
    case L::Japanese:
      return row->jp;
    case L::Korean:
      return row->kr;
    case L::Norwegian:
      return row->no;
    case L::Polish:
      return row->pl;
    case L::Portuguese:
      return row->pt;
    case L::Romanian:
      return row->ro;
    case L::Russian:
      return row->ru;
    case L::Slovak:
      return row->sk;
    case L::Spanish:
      return row->es;
    case L::Swedish:
      return row->se;
    case L::Thai:
      return row->th;
    case L::Turkish:
      return row->tr;
    case L::Vietnamese:
      return row->vi;
    default:
      // Languages without a case get English. An empty column is returned as it is, with no step
      // back to English.
      return row->en;
  }
}
