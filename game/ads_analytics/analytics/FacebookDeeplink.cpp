/*
 * Fetches deferred app-link data and passes a found link on to attribution; the callback is
 * static, so no object has to outlive the fetch.
 */
#include "game/ads_analytics/analytics/FacebookDeeplink.h"

#include <string>

#include "engine/Core/Action.h"
#include "engine/Core/Log.h"
#include "game/ads_analytics/analytics/AdjuestHelper.h"

namespace kelvo {

void FacebookDeeplink::Check() {
  engine::Log::Info("FacebookDeeplink check");
  engine::sdk::Facebook::FetchDeferredAppLinkData(
      engine::Action<const engine::sdk::Facebook::AppLinkResult&>(&FacebookDeeplink::DeepLinkCallback));
}

void FacebookDeeplink::DeepLinkCallback(const engine::sdk::Facebook::AppLinkResult& result) {
  engine::Log::Info(std::string("FacebookDeeplink DeepLinkCallback ") + result.RawResult);
  // An answer without a target URL ends here, logged but not reported.
  if (result.TargetUrl.empty()) return;
  engine::Log::Info(result.TargetUrl);
  // Attribution gets the whole raw result, not just the URL.
  AdjuestHelper::LogFBDeeplink(result.RawResult);
}

}  // namespace kelvo
