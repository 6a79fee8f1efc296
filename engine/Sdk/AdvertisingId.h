#pragma once
// Stand-in of the platform's advertising-id request: answers (id, tracking enabled, error
// text) on the main thread a scripted delay later, or refuses at once on a platform
// without advertising ids. A cancelled request is never answered.
#include <string>

#include "engine/Core/Action.h"
#include "engine/Sdk/SdkDispatcher.h"

namespace engine::sdk {

class AdvertisingId {
 public:
  using Callback = Action<const std::string&, bool, const std::string&>;
  struct Script {
    bool supported = true;  // false: refused at once, nothing is called back
    std::string id = "38400000-8cf0-11bd-b23e-10b96e40000d";
    bool trackingEnabled = true;
    std::string error;  // non-empty: the answer carries this error and no id
    double delay = 0.2;
    bool silent = false;  // never answers
  };

  // False when refused (nothing will be called back); else the answer comes later and
  // `token`, when given, receives its handle for Cancel.
  static bool Request(Callback callback, SdkDispatcher::Token* token = nullptr);
  static void Cancel(SdkDispatcher::Token token) { SdkDispatcher::Cancel(token); }
  static Script& GetScript();
  static void Reset();
};

}  // namespace engine::sdk
