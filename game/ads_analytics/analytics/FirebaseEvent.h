#pragma once
// The analytics sink of the first analytics SDK: most arguments are folded into the event
// names, some reports log a fixed event and one named after the argument, and parameters
// are text or 64-bit integers. Logs without asking whether the SDK is ready. Not in the
// registered sink list; a build that wants it adds it there. Keeps no state.
#include <cstdint>
#include <string>

#include "game/ads_analytics/analytics/INetWorkEvent.h"

class FirebaseEvent : public INetWorkEvent {
 public:
  FirebaseEvent() = default;

  BOLTMERE_NETWORK_EVENT_OVERRIDES

  BOLTMERE_LEVEL_ITEM_REPORTS
};
