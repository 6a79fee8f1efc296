/*
 * The folder's objects are made in two steps because the web client requires a started
 * application, while the analytics pair is made without one.
 */
#include "game/ads_analytics/AdsMake.h"

#include "engine/App/Application.h"
#include "game/ads_analytics/ads_server/HttpClient.h"
#include "game/ads_analytics/analytics/AdjuestHelper.h"
#include "game/ads_analytics/analytics/GoogleConversion.h"

namespace ads_make {

void Analytics() {
  kelvo::GoogleConversion::StartRun();
  kelvo::AdjuestHelper::Make();
}

void KeptClient() {
  if (engine::Application::IsStarted()) kelvo::HttpClient::Make();
}

}  // namespace ads_make
