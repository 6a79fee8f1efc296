#pragma once
// The game's one contact with the attribution SDK: starts it, attaches the player's A/B-test
// group to every session, tracks the app-conversion and deferred deep-link events, and gives
// the SDK's attribution id out as the ads SDK's user id. The level, stage, payment, currency,
// item and ad hooks send nothing. One instance for the run. The app token and event tokens
// are settings ("analytics.adjust.*"), never logged.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Vanto/VantoSingleton.h"

namespace kelvo {

class AdjuestHelper : public Vanto::VantoSingleton<AdjuestHelper> {
 public:
  enum class LevelResult { success = 1, failure = 2, interruption = 3 };
  enum class StageResult { fail = 0, quit = -1, star1 = 1, star2 = 2, star3 = 3 };
  enum class ADType { interstitialAD = 0, rewardedAD = 1, crossInterstitialAD = 2, corssRewardedAD = 3 };
  enum class LevelType { main = 1, elite = 2 };

  static constexpr const char* APP_TOKEN_SETTING = "analytics.adjust.appToken";
  static constexpr const char* APP_TOKEN_DEFAULT = "k8vq2mzn5rhy";
  static constexpr const char* EVT_GOOGLE_CONVERSION_SETTING = "analytics.adjust.googleConversionToken";
  static constexpr const char* EVT_GOOGLE_CONVERSION_DEFAULT = "p4xw9c";
  static constexpr const char* EVT_FB_DEEPLINK_SETTING = "analytics.adjust.fbDeeplinkToken";
  static constexpr const char* EVT_FB_DEEPLINK_DEFAULT = "b7tq3e";
  static constexpr const char* EVT_AD_IMPRESSION_SETTING = "analytics.adjust.adImpressionToken";
  // Tokens of events this build has no account entry for.
  static constexpr const char* EVT_OPEN = "";
  static constexpr const char* EVT_PAYMENT = "";
  static constexpr const char* EVT_MONEY_CHANGE = "";
  static constexpr const char* EVT_ITEM_CHANGE = "";
  static constexpr const char* EVT_STAGE_START = "";
  static constexpr const char* EVT_STAGE_END = "";
  static constexpr const char* EVT_AD = "";
  static constexpr const char* EVT_LEVEL_START = "";
  static constexpr const char* EVT_LEVEL_END = "";
  static constexpr const char* EVT_GAME_DURATION = "";
  static constexpr float MaxDuration = 60.0f;
  static constexpr const char* GAME_DURATION_KEY = "PLAYING_DURATION";

  // The configured tokens (settings, defaults above).
  static std::string APP_TOKEN();
  static std::string EVT_GOOGLE_CONVERSION();
  static std::string EVT_FB_DEEPLINK();
  static std::string EVT_AD_IMPRESSION();

  // Production environment, log level Info, start delayed 5 s, the "china" URL strategy.
  void Init();
  // Session parameter "abtesting" = groupId, first packages sent at once, then the open event.
  void LogABTestingGroupId(std::int32_t groupId);
  void OnAppFocus(bool focus);
  std::string GetOrderID() const;
  bool GetHasInit() const { return hasInit; }

  // Hooks without an event of their own.
  void LogLevelStart(std::int32_t levelId) { (void)levelId; }
  void LogLevelEnd(std::int32_t levelId, LevelResult result) { (void)levelId, (void)result; }
  void LogPayment(float value, const std::string& itemId, const std::string& itemName,
                  const std::string& orderId, std::int32_t playerLevel, const std::string& lastStageId) {
    (void)value, (void)itemId, (void)itemName, (void)orderId, (void)playerLevel, (void)lastStageId;
  }
  void LogMoneyChange(const std::string& moneyId, float offset, const std::string& type, float newVal,
                      const std::string& stageId) {
    (void)moneyId, (void)offset, (void)type, (void)newVal, (void)stageId;
  }
  void LogItemChange(const std::string& itemId, const std::string& itemName, const std::string& type,
                     float offset, float newVal, const std::string& stageId) {
    (void)itemId, (void)itemName, (void)type, (void)offset, (void)newVal, (void)stageId;
  }
  void LogStageStart(const std::string& stageId) { (void)stageId; }
  void LogStageEnd(const std::string& stageId, const std::string& nextStageId, StageResult result) {
    (void)stageId, (void)nextStageId, (void)result;
  }
  void LogAD(const std::string& placementName, ADType type) { (void)placementName, (void)type; }
  void LogDeeplink(const std::string& link) { (void)link; }

  // The SDK's attribution id; empty while it has none.
  static std::string GetUserId();
  // Tracks the conversion event with "google_conversion" = the reply text.
  static void LogGoogleConversion(const std::string& conversionData);
  // Tracks the deep-link event with "fb_deeplink" = the app-link result.
  static void LogFBDeeplink(const std::string& deeplinkData);

 private:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  static void LogAdjustEvent(const std::string& evtCode, const std::optional<Pairs>& kvs);
  void LogGameDuration(float duration) { (void)duration; }
  void LogDuration(float duration) { (void)duration; }
  // Time since 1970 UTC, seconds when `bflag`, else milliseconds, rounded half to even.
  static std::int64_t GetTimeStamp(bool bflag);
  // 24 lower-case hex digits: the Unix seconds (big-endian), then two random 31-bit words.
  static std::string NewObjectId();

  bool hasInit = false;
  float _lastRecordTime = 0;
  float _levelStartTime = 0;
  std::string _levelGUID;
};

}  // namespace kelvo
