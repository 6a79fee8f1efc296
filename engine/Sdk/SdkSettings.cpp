#include "engine/Sdk/SdkSettings.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Platform/Paths.h"
#include "engine/Platform/Settings.h"
#include "engine/Sdk/Adjust.h"
#include "engine/Sdk/AdvertisingId.h"
#include "engine/Sdk/Facebook.h"
#include "engine/Sdk/FirebaseAnalytics.h"
#include "engine/Sdk/IronSource.h"
#include "engine/Sdk/SdkDispatcher.h"
#include "engine/Sdk/SdkLog.h"
#include "engine/Sdk/TalkingData.h"
#include "engine/Storage/FileStore.h"

namespace engine::sdk {

namespace {
// Maps a setting's text to an enum value. The match is exact and case-sensitive: "Failed" selects
// the value listed under that name, while "failed" logs a warning and gives the default. Empty
// text gives the default without a warning.
template <class E>
E Choice(const char* key, E def, std::initializer_list<std::pair<const char*, E>> names) {
  std::string text = Settings::GetString(key);
  if (text.empty()) return def;
  for (const auto& [name, value] : names) {
    if (text == name) return value;
  }
  Log::Warning(std::string("sdk settings: unknown value \"") + text + "\" for " + key +
               "; using the default");
  return def;
}

// Reads a setting over a script field; the field's current value is the default.
void Read(const char* key, bool& field) { field = Settings::GetBool(key, field); }
// The field's type picks the overload and with it the settings getter, so changing a script
// field's type also changes how its setting is read.
void Read(const char* key, double& field) { field = Settings::GetDouble(key, field); }
void Read(const char* key, std::string& field) { field = Settings::GetString(key, field); }
}  // namespace

void SdkSettings::Apply() {
  // Goes first so that no answer scheduled in the previous run is left to reach an SDK that has
  // been reset.
  SdkDispatcher::Clear();
  IronSource::Agent().Reset();
  Facebook::Reset();
  FirebaseAnalytics::Reset();
  TalkingData::Reset();
  Adjust::Reset();
  AdvertisingId::Reset();
  // Cleared after the resets, so whatever they may record doesn't show up in the new run's log.
  SdkLog::Clear();

  // A reference to the agent's own script: the reads below take effect directly, with no step to
  // store it back.
  auto& ads = IronSource::Agent().GetScript();
  using A = IronSource::Script;
  Read("sdk.ironsource.initialises", ads.initialises);
  Read("sdk.ironsource.rewardedAvailable", ads.rewardedAvailable);
  Read("sdk.ironsource.availabilityDelay", ads.availabilityDelay);
  Read("sdk.ironsource.loadDelay", ads.loadDelay);
  Read("sdk.ironsource.showDuration", ads.showDuration);
  Read("sdk.ironsource.silent", ads.silent);
  // A new enumerator needs an entry in these lists as well, or its name in the settings falls back
  // to the default with a warning.
  ads.interstitialLoad =
      Choice("sdk.ironsource.interstitialLoad", ads.interstitialLoad,
             {{"Ready", A::Load::Ready}, {"Failed", A::Load::Failed}, {"Silent", A::Load::Silent}});
  ads.rewardedShow = Choice("sdk.ironsource.rewardedShow", ads.rewardedShow,
                            {{"Rewarded", A::RewardedShow::Rewarded},
                             {"ClosedEarly", A::RewardedShow::ClosedEarly},
                             {"Failed", A::RewardedShow::Failed},
                             {"Silent", A::RewardedShow::Silent}});
  ads.interstitialShow = Choice("sdk.ironsource.interstitialShow", ads.interstitialShow,
                                {{"Succeeded", A::InterstitialShow::Succeeded},
                                 {"Failed", A::InterstitialShow::Failed},
                                 {"Silent", A::InterstitialShow::Silent}});

  auto& fb = Facebook::GetScript();
  Read("sdk.facebook.initialisedAtStart", fb.initialisedAtStart);
  Read("sdk.facebook.initialises", fb.initialises);
  Read("sdk.facebook.initDelay", fb.initDelay);
  Read("sdk.facebook.deferredTargetUrl", fb.deferredTargetUrl);
  Read("sdk.facebook.deferredRawResult", fb.deferredRawResult);
  Read("sdk.facebook.silent", fb.silent);

  auto& adjust = Adjust::GetScript();
  Read("sdk.adjust.adid", adjust.adid);
  Read("sdk.adjust.attributionDelay", adjust.attributionDelay);
  Read("sdk.adjust.silent", adjust.silent);

  auto& adid = AdvertisingId::GetScript();
  Read("sdk.advertisingId.supported", adid.supported);
  Read("sdk.advertisingId.id", adid.id);
  Read("sdk.advertisingId.trackingEnabled", adid.trackingEnabled);
  Read("sdk.advertisingId.error", adid.error);
  Read("sdk.advertisingId.delay", adid.delay);
  Read("sdk.advertisingId.silent", adid.silent);

  // The device id has no script field, so its default is spelled out here. It must follow the
  // Reset above, which restores the built-in id.
  TalkingData::SetDeviceId(Settings::GetString("sdk.talkingdata.deviceId", "td-device-0001"));
}

void SdkSettings::Finish() {
  std::string name = Settings::GetString("sdk.callLog");
  if (!name.empty()) {
    storage::FileStore store(Paths::PersistentData());
    // When the store yields no path for the configured name, the log is skipped without a message;
    // only a failed write is reported as an error.
    if (auto path = store.FullPath(name)) {
      if (!SdkLog::WriteJsonLines(*path)) Log::Error("sdk: cannot write the call log " + *path);
    }
  }
  // Runs whether or not a log was asked for or could be written.
  SdkDispatcher::Clear();
}

}  // namespace engine::sdk
