#pragma once
// The analytics sink of the social SDK: every report becomes one app event with typed
// parameters (integers as 32-bit integers, the level-end flag as a boolean, texts as text)
// and, for some, a value to sum of 1. A report made while the SDK is not initialised is
// dropped. Made and owned by the game-management client's sink list; keeps no state.
#include <cstdint>
#include <string>

#include "game/ads_analytics/analytics/INetWorkEvent.h"

class FaceBookEvent : public INetWorkEvent {
 public:
  FaceBookEvent() = default;

  BOLTMERE_NETWORK_EVENT_OVERRIDES
};
