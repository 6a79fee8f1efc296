#pragma once
#include <optional>
#include <memory>
// The root component of the application, on the object tagged "Global" of the scene
// "Splash" (kept across scene loads). It draws or reads the A/B group, fills the service
// locator and the facade, starts the first-start install, reads the tables and sends
// "startup", starts the outside SDKs, forwards pause, resume and quit to the device state
// machine and saves the player. Its run state (current level, scene of origin, award table,
// whether the start-up finished) lives in the component; the static accessors reach the
// live instance and read defaults without one. Also holds the shared enumerations, key
// names and the language lookup.
#include <cstdint>
#include <map>
#include <string>

#include "game/core/HiddenTimeScale.h"
#include "engine/Core/Component.h"
#include "engine/Sdk/TalkingData.h"
#include "engine/Core/Routine.h"
#include "game/core/RunState.h"

namespace engine {
class Scene;
}
namespace KTCore {
class OrrinFacade;
}

class Global : public engine::Component {
 public:
  enum class WeaponType : std::int32_t { Riflt = 0, Sniper = 1, Shotgun = 2, Bow = 20000, Crossbow = 30000 };
  enum class WeaponGrade : std::int32_t { C = 0, B = 1, A = 2, S = 3, SS = 4, SSS = 5 };
  enum class CurrencyType : std::int32_t { Coin = 0, Dollar = 1, Diamond = 2, RewardAdView = 3 };
  enum class GameType : std::int32_t { Common = 0, CS = 1, DungeonExpedition = 2 };
  enum class RewardedItemType : std::int32_t { WeaponItem = 0, CurrencyItem = 1 };
  enum class Enum_EffectType : std::int32_t {
    none = 0,
    ReduceWind = 1,
    Zoom = 2,
    WinnerBonus = 3,
    CheerUpBonus = 4,
    WindBreak = 5,
    BringTargetClose = 6,
    Power = 7,
    AimingSpeed = 8,
    Max = 9
  };
  enum class Enum_ConstraintType : std::int32_t { Time = 1, Count = 2 };
  enum class ProBtnEnum : std::int32_t { BTN_CANCEL = 0, BTN_HAND = 1, BTN_PAUSE = 2, BTN_JUMPATTEND = 3 };
  enum class TreasureExchangeType : std::int32_t { Star = 0, Crown = 1 };
  enum class TreasureDropType : std::int32_t { WeaponFragment = 0, MateFragment = 1 };

  static constexpr int MaxLevel = 473;
  static constexpr int physicalStandard = 5;
  static constexpr const char* physicalVaule = "PHYSICALVAULE";
  static constexpr const char* timeStampChange = "CURR_TIMESTAMP";
  static constexpr const char* rewardMaxLevel = "REWARD_MAX_LEVEL";
  static constexpr const char* adRewardTime = "AD_REWARD_TIME";
  static constexpr const char* adRewardCount = "AD_REWARD_COUNT";
  static constexpr const char* adRewardWeapon = "AD_REWARD_WEAPON";
  static constexpr const char* GOOGLE_CONVERSION = "GOOGLE_CONVERSION";
  static constexpr const char* FB_DEEPLINK = "FB_DEEPLINK";
  static constexpr const char* COPY_ERROR_TEMPLATE = "UnPack/RoomIsFullRoot";
  static constexpr bool isCnVersion = false;
  static constexpr std::int32_t returnOfBullet = 3;  // shots a revive gives

  template <class V>
  void Visit(V&) {}

  // The live root component, or null.
  // The player's account() of the second analytics SDK, set by that SDK's sink when it starts
  // and empty otherwise. Run state: the run's teardown sets it back to null.
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    std::shared_ptr<engine::sdk::TalkingDataAccount> account{};
  };
  static std::shared_ptr<engine::sdk::TalkingDataAccount>& account() { return RunState::Get<RunValues>().account; }

  static Global* Instance();

  static int currLevel();
  // 0 also clears NextIsMachine.
  static void currLevel(int level);
  static bool NextIsMachine();
  static void NextIsMachine(bool value);
  static std::string preScene();
  static void preScene(const std::string& name);
  static std::map<int, int>* awardDic();
  static bool hasStartup();
  // True once the install or the table read failed (the copy-error screen is up).
  static bool startupFailed();

  static std::string GetLanguage(int id);
  static std::string GetLanguage(int id, const std::string& normalValue);
  static std::string CurrencyScaleConversion(int count);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void InitContrastTest();
  void ReadFinished();
  KTCore::OrrinFacade* InitFacade();
  void Installed(KTCore::OrrinFacade* facade);
  void InitFacebook();
  void OnFBInitialized();
  void OnHideOrrin(bool isGameShown);
  void OnSceneChanged(engine::Scene* previous, engine::Scene* next);
  void LoadSplashPanel();
  engine::Routine LogContrastTestGroupIdInFB(int groupId);

 private:
  void ShowCopyError();
  void OnTablesRead();

  int currLevel_ = 0;
  bool nextIsMachine_ = false;
  std::string preScene_;
  std::map<int, int> awardDic_;
  bool hasStartup_ = false;
  HiddenTimeScale hiddenTimeScale_;
  bool failed_ = false;
};
