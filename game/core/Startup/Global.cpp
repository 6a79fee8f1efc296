/*
 * Carries the application from its first scene to a playable state and then serves as its shared
 * run state. Awake starts a chain of callbacks: ReadFinished begins the install, Installed the
 * table read, and OnTablesRead checks the result and either sends the start-up notification or
 * ends in ShowCopyError. The SDK start-ups run beside that chain and use PlayerPrefs keys to
 * remember what was already reported. The static accessors look up the live component on each
 * call, so they work from code that holds no reference to it.
 */
#include "game/core/Startup/Global.h"

#include <charconv>

#include "engine/Core/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Input/Screen.h"
#include "engine/Platform/Application.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Routine/Awaitables.h"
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
#include "game/data/Player.h"
#include "game/loading/BGMusic.h"
#include "game/loading/CopyOnInstall.h"
#include "game/loading/ResLoaderMgr.h"

BOLTMERE_REGISTER_COMPONENT(Global, "Global")

namespace {
constexpr int kNeverSleep = -1;
}

// The tag is tried first; the search by type covers a root that is untagged, or a tagged object
// without this component. The result can be null, and the accessors below each handle that.
Global* Global::Instance() {
  engine::GameObject* root = engine::GameObject::FindWithTag("Global");
  Global* g = root ? root->GetComponent<Global>() : nullptr;
  return g ? g : engine::GameObject::FindObjectOfType<Global>();
}

int Global::currLevel() {
  Global* g = Instance();
  return g ? g->currLevel_ : 0;
}

void Global::currLevel(int level) {
  Global* g = Instance();
  // Without a live root the value is dropped, not kept for a later one.
  if (!g) return;
  g->currLevel_ = level;
  if (level == 0) g->nextIsMachine_ = false;
}

bool Global::NextIsMachine() {
  Global* g = Instance();
  return g && g->nextIsMachine_;
}

void Global::NextIsMachine(bool value) {
  if (Global* g = Instance()) g->nextIsMachine_ = value;
}

std::string Global::preScene() {
  Global* g = Instance();
  return g ? g->preScene_ : std::string();
}

void Global::preScene(const std::string& name) {
  if (Global* g = Instance()) g->preScene_ = name;
}

// Points at the component's own map, so the pointer must not be kept beyond the life of the root.
std::map<int, int>* Global::awardDic() {
  Global* g = Instance();
  return g ? &g->awardDic_ : nullptr;
}

// False while the start-up is still running and also after it failed; startupFailed tells the two
// apart.
bool Global::hasStartup() {
  Global* g = Instance();
  return g && g->hasStartup_;
}

bool Global::startupFailed() {
  Global* g = Instance();
  return g && g->failed_;
}

void Global::Awake() {
  engine::Application::SetTargetFrameRate(60);
  engine::Screen::SetSleepTimeout(kNeverSleep);
  engine::Object::DontDestroyOnLoad(GetGameObject());
  // Comes before InitFacebook: if the SDK is already initialized, OnFBInitialized runs inside that
  // call and reads the group and the new-group mark stored here.
  InitContrastTest();
  KTCore::Core::defaultRun();
  ReadFinished();
  engine::Time::SetTimeScale(1.0f);
  InitFacebook();
  // Seeds the value on the first launch only; a stored value, even 0, is kept.
  if (!engine::PlayerPrefs::HasKey(physicalVaule))
    engine::PlayerPrefs::SetInt(physicalVaule, physicalStandard);
  engine::SceneManager::AddActiveSceneChanged(
      engine::SceneManager::ActiveSceneChangedHandler(this, &Global::OnSceneChanged));
  kelvo::AdjuestHelper::Instance().Init();
}

void Global::OnDestroy() {
  // An equal handler is built from the same object and method as in Awake, so that the scene
  // manager can find the one to remove.
  engine::SceneManager::RemoveActiveSceneChanged(
      engine::SceneManager::ActiveSceneChangedHandler(this, &Global::OnSceneChanged));
}

// Keeps a player in one test group across launches. On a first launch the read gives -1, so a
// group is drawn, stored and marked as new; the next launch finds it valid and deletes the mark. A
// stored group that no longer validates is drawn again and counts as new.
void Global::InitContrastTest() {
  const std::string key = kelvo::ContrastTest::CONTRAST_TEST_KEY();
  int group = engine::PlayerPrefs::GetInt(key, -1);
  if (group != -1 && kelvo::ContrastTest::ValidateGroupId(group)) {
    engine::PlayerPrefs::DeleteKey(kelvo::ContrastTest::CONTRAST_NEW);
  } else {
    group = kelvo::ContrastTest::RandomGroupId();
    engine::PlayerPrefs::SetInt(key, group);
    engine::PlayerPrefs::SetInt(kelvo::ContrastTest::CONTRAST_NEW, 1);
    // The SDK may not be initialized at this point of Awake, so the report is a coroutine that
    // waits for it.
    StartCoroutine(LogContrastTestGroupIdInFB(group));
    kelvo::AdjuestHelper::Instance().LogABTestingGroupId(group);
  }
  StartCoroutine(kelvo::ContrastTest::Init(group));
}

void Global::ReadFinished() {
  engine::Log::Info("---Read Engine Configure Finished ----");
  // Must precede the install: the data core is dereferenced below without a check, and the
  // facade's Initialize fills the locator.
  KTCore::OrrinFacade* facade = InitFacade();
  KT::Data::CopyOnInstall install;
  engine::Action<> finished([this, facade] {
    Installed(facade);
    // Records that the install is done for this version. Installed only starts the table read and
    // does not wait for it, so the entry says nothing about the tables.
    engine::PlayerPrefs::SetString(KT::Data::CopyOnInstall::APP_VERSION, engine::Application::GetVersion());
  });
  install.ApplicationOn(this, *KTCore::Core::DCore(), {}, finished, finished,
                        engine::Action<>(this, &Global::ShowCopyError));
}

KTCore::OrrinFacade* Global::InitFacade() {
  KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance();
  facade->Initialize();
  // The music component is optional; when the root has one, it follows the game state machine.
  if (auto* music = GetGameObject()->GetComponent<BGMusic>())
    KTCore::Core::GameFSM()->registerStateReceiver(music);
  return facade;
}

// The common end of a failed start-up, reached from the install, the table read and the checks in
// OnTablesRead. hasStartup_ stays false on these paths. If the screen's prefab cannot be loaded,
// the flag and the log entry still report the failure.
void Global::ShowCopyError() {
  failed_ = true;
  auto* screen = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(
      COPY_ERROR_TEMPLATE, "", KT::Loader::ResCacheMode::No_Cache);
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
  // A read that reports success may still leave no tables, and the presets and language texts
  // depend on them.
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
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance())
    facade->SendNotification(KTCore::EventsEnum::STARTUP);
  // Set after the notification, so whatever the notification runs directly still reads hasStartup
  // as false.
  hasStartup_ = true;
}

void Global::InitFacebook() {
  // The callback is not requested again for an SDK that is already running; its work is done at
  // once instead.
  if (engine::sdk::Facebook::IsInitialized()) {
    OnFBInitialized();
    return;
  }
  engine::sdk::Facebook::Init(engine::Action<>(this, &Global::OnFBInitialized),
                              engine::Action<bool>(this, &Global::OnHideOrrin));
}

void Global::OnFBInitialized() {
  engine::sdk::Facebook::ActivateApp();
  engine::Log::Info("Facebook init done");
  // The mark exists only during the launch in which the group was drawn, because InitContrastTest
  // deletes it on the next one. Both events are therefore limited to that launch.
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
    // Written as soon as the check has been called, whatever it finds, so the deep link is looked
    // up on one launch only.
    engine::PlayerPrefs::SetInt(FB_DEEPLINK, 1);
  }
}

void Global::OnHideOrrin(bool isGameShown) { hiddenTimeScale_.OnHide(isGameShown); }

void Global::OnSceneChanged(engine::Scene*, engine::Scene* next) {
  // The component is looked up by its registered name, so this file needs no header of its class;
  // if the type is not registered, nothing is added.
  if (!next || next->GetName() != "Game") return;
  // The stamina component joins the root object in the menu scene, once it is built.
  const engine::TypeInfo* stamina = engine::TypeRegistry::Find("PhysicalContrl");
  if (!stamina || !stamina->createObject) return;
  // The root survives scene loads, so each return to "Game" comes through here again; without this
  // search every visit would add another copy.
  for (engine::Component* c : GetGameObject()->GetAllComponents())
    if (c->GetTypeName() == stamina->name) return;
  if (auto* made = dynamic_cast<engine::Component*>(stamina->createObject()))
    GetGameObject()->AddComponent(std::unique_ptr<engine::Component>(made));
}

void Global::Start() {
  LoadSplashPanel();
  kelvo::GMS::instance()->Init();
  if (engine::PlayerPrefs::GetInt(GOOGLE_CONVERSION, 0) == 0) {
    kelvo::GoogleConversion::Check([](bool attributed, const std::string& reply) {
      // Set in the reply and not when asking, so a launch that ends before an answer asks again
      // next time. A negative answer also counts as final.
      engine::PlayerPrefs::SetInt(GOOGLE_CONVERSION, 1);
      if (attributed) kelvo::AdjuestHelper::LogGoogleConversion(reply);
    });
  }
}

void Global::LoadSplashPanel() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  // Started from another scene, the root shows no loading panel and leaves preScene_ as it was.
  if (!active || active->GetName() != "Splash") return;
  preScene_ = "Splash";
  KT::Loader::ResLoaderMgr::Instance().LoadAsync(
      "NEW_Prefabs/LoadingPanel_EN", "", KT::Loader::ResCacheMode(5), nullptr,
      [](engine::Object* loaded, const std::string&, const std::string&) {
        // The cast gives null for a failed load as well as for an object of another type; both are
        // ignored.
        if (auto* prefab = dynamic_cast<engine::GameObject*>(loaded)) engine::Instantiate(prefab);
      });
}

// Checks once per frame until the SDK is up, and keeps waiting if it never is. A group without a
// name is logged with an empty one.
engine::Routine Global::LogContrastTestGroupIdInFB(int groupId) {
  while (!engine::sdk::Facebook::IsInitialized()) co_await engine::NextFrame{};
  const std::string name = kelvo::ContrastTest::GetGroupName(groupId).value_or(std::string());
  engine::sdk::Facebook::LogAppEvent("fb_mobile_complete_registration", std::nullopt,
                                     engine::sdk::Facebook::Params{{"fb_registration_method", name}});
  engine::Log::Info("Facebook LogAppEvent: " + name);
}

void Global::OnApplicationPause(bool paused) {
  if (KTCore::Core::DevFSM())
    KTCore::Core::DevFSM()->handleStateChg(paused ? KT::FSM::DeviceState::GamePaused
                                                : KT::FSM::DeviceState::GameResume);
  // Saves on resume as well as on pause, and also when there is no device state machine.
  kelvo::Player::Instance().SaveData();
}

void Global::OnApplicationQuit() {
  if (KTCore::Core::DevFSM()) KTCore::Core::DevFSM()->handleStateChg(KT::FSM::DeviceState::GameQuit);
  kelvo::Player::Instance().SaveData();
}

// Returns an empty string in three cases: an id below 1, which is logged, and tables not yet read
// or a row not found, which are silent.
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
    // System languages without a column of their own fall back to English.
    default:
      return row->en;
  }
}

// The fallback also replaces a text that is present in the table but empty in the current
// language.
std::string Global::GetLanguage(int id, const std::string& normalValue) {
  std::string text = GetLanguage(id);
  return text.empty() ? normalValue : text;
}

// Below one million the count is written out, so 999999 stays "999999". From there it is given in
// thousands: 1500000 becomes "1500K" and 1234567 becomes "1234.567K".
std::string Global::CurrencyScaleConversion(int count) {
  if (count < 1000000) return std::to_string(count);
  // The shortest text that reads back as the same single-precision value.
  char text[32];
  // The buffer is larger than the shortest form of any float, so the conversion cannot run out of
  // room and its error code is not read.
  const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(count) / 1000.0f).ptr;
  return std::string(text, end) + "K";
}
