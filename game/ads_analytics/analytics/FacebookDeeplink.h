#pragma once
// Asks the social SDK once for deferred app-link data and hands a found link to attribution.
// Stateless; the caller decides that it runs once per install.
#include "engine/Sdk/Facebook.h"

namespace kelvo {

class FacebookDeeplink {
 public:
  FacebookDeeplink() = delete;

  // Starts the fetch and returns at once.
  static void Check();
  // The SDK's answer: logged; a non-empty target URL reports the raw result to attribution.
  static void DeepLinkCallback(const engine::sdk::Facebook::AppLinkResult& result);
};

}  // namespace kelvo
