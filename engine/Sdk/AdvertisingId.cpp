/*
 * Copies the scripted id, tracking flag and error when a request is made and delivers them later,
 * so script edits in between do not change that answer.
 */
#include "engine/Sdk/AdvertisingId.h"

#include "engine/Sdk/SdkLog.h"

namespace engine::sdk {

namespace {
AdvertisingId::Script& ScriptRef() {
  static AdvertisingId::Script s;
  return s;
}
}  // namespace

bool AdvertisingId::Request(Callback callback, SdkDispatcher::Token* token) {
  Script& s = ScriptRef();
  SdkLog::Call("AdvertisingId", "Request");
  // Cleared first, so a refused or silent request leaves the caller with 0 instead of an old
  // handle.
  if (token) *token = 0;
  if (!s.supported) return false;
  if (s.silent) return true;
  std::string id = s.error.empty() ? s.id : std::string();
  bool tracking = s.trackingEnabled;
  std::string error = s.error;
  auto t = SdkDispatcher::Schedule(s.delay, [callback, id, tracking, error] {
    SdkLog::Event("AdvertisingId", "Answer", {id, tracking ? "tracking" : "limited", error});
    callback(id, tracking, error);
  });
  if (token) *token = t;
  return true;
}

AdvertisingId::Script& AdvertisingId::GetScript() { return ScriptRef(); }

void AdvertisingId::Reset() { ScriptRef() = Script{}; }

}  // namespace engine::sdk
