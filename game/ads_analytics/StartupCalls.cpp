// STAND-IN for the level flow's banking of coins; see StartupCalls.h.
#include "game/ads_analytics/StartupCalls.h"

void UIManager::HandleTempCurrency() { ++UIManager::handleTempCurrencyCalls; }
