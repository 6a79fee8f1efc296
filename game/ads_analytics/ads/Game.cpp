/*
 * Turns the named scene call into an ad show, or drops it without a load, a wait or a log entry
 * when a check fails.
 */
#include "game/ads_analytics/ads/Game.h"

#include "engine/Core/Action.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/ads_analytics/ads/AdPerception.h"

BOLTMERE_REGISTER_COMPONENT(Game, "Game")

void Game::OnPlayInterstitialAd() {
  if (!kelvo::AdPerception::isOverNoAdLevel()) return;
  kelvo::AdManager* ads = kelvo::AdManager::instance();
  if (!ads || ads->interstitialAdState() != kelvo::AdState::Loaded) return;
  ads->ShowInterstitialAd(engine::Action<>([] {}));
}
