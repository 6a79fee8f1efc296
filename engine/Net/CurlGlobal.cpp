/*
 * Runs curl_global_init a single time, even when several threads call at once.
 */
#include "engine/Net/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace engine::net {

void CurlGlobal::Ensure() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace engine::net
