// LEAST FORMS of two calls of the shared menu state (declared in StartupCalls.h) until it lands.
#include "engine/Storage/PlayerPrefs.h"
#include "game/ads_analytics/StartupCalls.h"

namespace {

// A missing key reads as 0 and is stored as 0.
int ReadOrZero(const char* key) {
  if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetInt(key, 0);
  return engine::PlayerPrefs::GetInt(key, 0);
}

}  // namespace

bool UIManager::HasTempCurrency() { return ReadOrZero("TEMP_COINS") != 0 || ReadOrZero("TEMP_DIAMONDS") != 0; }

void UIManager::CancelCurrCoroutine() {}
