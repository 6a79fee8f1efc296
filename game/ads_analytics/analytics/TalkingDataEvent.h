#pragma once
// The analytics sink of the second analytics SDK: every parameter value is text, a report
// without data sends the one parameter "default" = "0", and some reports log a second event
// named after their argument. Init starts the SDK and makes the player's account, kept in
// Global::account(), to which the battle records then report the highest level. Logs without
// asking whether the SDK is ready. Not in the registered sink list; keeps no state of its own.
#include <cstdint>
#include <string>

#include "game/ads_analytics/analytics/INetWorkEvent.h"

class TalkingDataEvent : public INetWorkEvent {
 public:
  // The setting that holds the SDK's application id; never logged.
  static constexpr const char* APP_ID_SETTING = "analytics.talkingData.appId";
  static constexpr const char* APP_ID_DEFAULT = "7C19B04E2AF6D835C1E0A97B4D2F6183";

  TalkingDataEvent() = default;

  BOLTMERE_NETWORK_EVENT_OVERRIDES

  BOLTMERE_LEVEL_ITEM_REPORTS
};
