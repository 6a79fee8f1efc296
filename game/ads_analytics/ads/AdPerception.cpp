/*
 * Decides when ads are loaded and shown, and leaves the work to AdManager. Start subscribes to
 * panel, battle and scene events, while Update asks for new ads at a fixed count of frames. A
 * finished battle starts InterstitialWait, which holds until an ad is loaded or time runs out and
 * then checks that no battlefield is active. The handle of that wait is shared with OnUIOpen,
 * which stops it when the player moves on to a level.
 */
#include "game/ads_analytics/ads/AdPerception.h"

#include <string>

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Core/Awaitables.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/ads_analytics/ads/IronsrcAdProvider.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/Messenger.h"
#include "game/core/Startup/Core.h"
#include "game/data/ChallengeDataDefine.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerProxy.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::AdPerception, "kelvo::AdPerception")

namespace kelvo {

namespace {
constexpr int TIMED_LEVEL = 1;           // ChallengeData ConstraintType of a level against the clock
constexpr float FOCUS_DELAY = 2.0f;      // game seconds after focus before the focus check
constexpr float MIN_SINCE_CLOSE = 5.0f;  // game seconds since the last ad closed
constexpr const char* BATTLEFIELD_MARK = "Bake";
}  // namespace

// In whole numbers this is the same as reaching noAdLevel: were it 10, level 10 would count and
// level 9 would not.
bool AdPerception::isOverNoAdLevel() { return MaxLevel() > noAdLevel - 1; }

// Without a player proxy the answer is 0, which still passes the level test in Update because 0 is
// above -4.
std::int32_t AdPerception::MaxLevel() {
  const auto* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  return proxy ? proxy->GetMaxlevel() : 0;
}

void AdPerception::Awake() {
  engine::Object::DontDestroyOnLoad(GetGameObject());
  OnAppStartup();
}

// The count includes the present start: the very first one reads the default 0 and stores 1.
void AdPerception::OnAppStartup() {
  engine::PlayerPrefs::SetInt(STARTUP_COUNT_KEY, engine::PlayerPrefs::GetInt(STARTUP_COUNT_KEY, 0) + 1);
  needShowAdOnStartup = true;
}

// This object outlives scene loads, so its Messenger events are marked permanent as well, each
// after its listener is added.
void AdPerception::Start() {
  Messenger::AddListener<Events::UiOpen>({this, &AdPerception::OnUIOpen});
  Messenger::MarkAsPermanent<Events::UiOpen>();
  Messenger::AddListener<Events::UiClose>({this, &AdPerception::OnUIClose});
  Messenger::MarkAsPermanent<Events::UiClose>();
  Messenger::AddListener<Events::BattleEnd>({this, &AdPerception::OnBattleEnd});
  Messenger::MarkAsPermanent<Events::BattleEnd>();
  engine::SceneManager::AddActiveSceneChanged(
      engine::SceneManager::ActiveSceneChangedHandler(this, &AdPerception::OnSceneChange));
}

void AdPerception::Update() {
  // The level test always holds; it stands where a level rule for the preload belongs.
  if (!AdManager::AdEnable() || !AdManager::IsInitialized() || MaxLevel() <= -4) return;
  // Only frames that pass the test above are counted. If PRELOAD_FRAMES were 300, 299 of them
  // would return here and the 300th would ask for ads and start the count again.
  if (++frameCount < PRELOAD_FRAMES) return;
  AdManager* ads = AdManager::instance();
  const AdState state = ads->interstitialAdState();
  // A request under way or an ad in hand is left alone; any other state, a failure included, is
  // tried again each round. The two rewarded kinds are asked for without a look at their state.
  if (state != AdState::Request && state != AdState::Loaded) ads->LoadInterstitialAd();
  ads->adProvider()->LoadRewardedAd();
  ads->adProvider()->LoadFakeRwdAd();
  frameCount = 0;
}

// Losing focus stops the check begun when it was gained, so a short visit does not leave an old
// one running.
void AdPerception::OnApplicationFocus(bool focused) {
  if (focused) {
    cor = StartCoroutine(FocusCheck());
  } else if (cor) {
    StopCoroutine(cor);
    cor = {};
  }
}

engine::Routine AdPerception::FocusCheck() {
  co_await engine::WaitForSeconds{FOCUS_DELAY};
  // Nothing clears the start-up flag yet, so the check ends here.
  if (needShowAdOnStartup) co_return;
  if (engine::PlayerPrefs::GetInt(STARTUP_COUNT_KEY, 0) <= noAdStartupCount) co_return;
  AdManager* ads = AdManager::instance();
  if (!ads || engine::Time::GetTime() - ads->LastAdClosedTime() <= MIN_SINCE_CLOSE) co_return;
  if (!dynamic_cast<IronsrcAdProvider*>(ads->adProvider())) co_return;
  co_await InterstitialWait(BATTLE_END_WAIT_SECONDS);
}

void AdPerception::OnUIOpen(UIEnum uiEnum) {
  // The open panel is recorded before the ads test, so it is right even when ads never start.
  currUI = uiEnum;
  if (!AdManager::IsInitialized()) return;
  switch (uiEnum) {
    // These two kinds must match those in OnUIClose, which brings the banner back; a kind added
    // only here would leave it hidden after closing.
    case UIEnum::Store:
    case UIEnum::AdReward:
      AdManager::instance()->SetBannerVisible(false);
      return;
    case UIEnum::Level:
    case UIEnum::Battle:
      // An interstitial still waiting from the last battle is called off, so that it does not come
      // up over the level the player is entering.
      if (battleEndInterstitialAdCor) {
        StopCoroutine(battleEndInterstitialAdCor);
        battleEndInterstitialAdCor = {};
      }
      return;
    default:
      return;
  }
}

void AdPerception::OnUIClose(UIEnum uiEnum) {
  if (uiEnum != UIEnum::Store && uiEnum != UIEnum::AdReward) return;
  if (AdManager::IsInitialized()) AdManager::instance()->SetBannerVisible(true);
}

void AdPerception::OnBattleEnd(std::int32_t level) {
  // A level below noAdLevel leaves here, so it is not written to the highest level reached either.
  if (level < noAdLevel || !AdManager::IsInitialized()) return;
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const ChallengeDataDefine* challenge = tables ? tables->GetChallengeDataByID(level) : nullptr;
  if (!tables) {
    std::string text = "BATTLE_END: no tables loaded; no interstitial after level ";
    text += std::to_string(level);
    engine::Log::Warning(text);
  }
  // A level without a challenge row shows nothing but still counts as reached.
  if (challenge && challenge->ConstraintType != TIMED_LEVEL) {
    // The handle is kept so that OnUIOpen can stop the wait.
    battleEndInterstitialAdCor = StartCoroutine(InterstitialWait(BATTLE_END_WAIT_SECONDS));
  }
  // The stored level only rises: with 12 stored, finishing level 9 leaves 12.
  if (engine::PlayerPrefs::GetInt(CURR_MAX_LEVEL_KEY, 0) < level)
    engine::PlayerPrefs::SetInt(CURR_MAX_LEVEL_KEY, level);
}

bool AdPerception::InterstitialReady() const {
  return AdManager::IsInitialized() && AdManager::instance()->interstitialAdState() == AdState::Loaded;
}

engine::Routine AdPerception::InterstitialWait(float expiredSec) {
  if (!AdManager::AdEnable()) co_return;
  // The limit is a point in game time: a wait of 3 seconds begun at 100 gives up once the time is
  // past 103.
  const float expiry = engine::Time::GetTime() + expiredSec;
  auto readyOrExpired = [this, expiry] { return InterstitialReady() || engine::Time::GetTime() > expiry; };
  co_await engine::WaitUntil{readyOrExpired};
  // The facade is fetched only after the wait, since it may have gone meanwhile. The state is read
  // again because the wait also ends on expiry, with no ad loaded.
  AdManager* ads = AdManager::instance();
  if (!ads || ads->interstitialAdState() != AdState::Loaded) co_return;
  // No interstitial breaks into a battlefield ("Bake_..." scenes): the active scene, or the
  // battlefield the game last entered (a field shipped as an object or added beside the game's
  // scene is never the active scene).
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (scene && scene->GetName().find(BATTLEFIELD_MARK) != std::string::npos) co_return;
  // A missing state machine does not block the ad; the scene test above then decides alone.
  const KT::FSM::GamePlayFSM* machine = KTCore::Core::GameFSM();
  if (machine && machine->CurScene().find(BATTLEFIELD_MARK) != std::string::npos) co_return;
  ads->ShowInterstitialAd();
}

void AdPerception::OnSceneChange(engine::Scene* previous, engine::Scene* next) {
  (void)previous;
  (void)next;
  if (!AdManager::AdEnable() || !AdManager::IsInitialized()) return;
  AdManager* ads = AdManager::instance();
  const AdState banner = ads->bannerState();
  // A banner is made only when there is none or the last one failed, so scene changes do not pile
  // up requests. The level limit applies to making it, not to showing it. Nothing here uses the
  // load result, hence the empty callback.
  if ((banner == AdState::Nil || banner == AdState::Failure) && MaxLevel() >= noBannerLevel) {
    ads->CreateBanner(AdManager::BannerLoadedCallback([](std::string, float) {}));
  }
  ads->SetBannerVisible(true);
}

}  // namespace kelvo
