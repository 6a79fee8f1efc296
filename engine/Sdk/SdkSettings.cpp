#include "engine/Sdk/SdkSettings.h"

#include <string>

#include "engine/Platform/Application.h"
#include "engine/Platform/Log.h"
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
}  // namespace

void SdkSettings::Apply() {
  SdkDispatcher::Clear();
  IronSource::Agent().Reset();
  Facebook::Reset();
  FirebaseAnalytics::Reset();
  TalkingData::Reset();
  Adjust::Reset();
  AdvertisingId::Reset();
  SdkLog::Clear();

  auto& ads = IronSource::Agent().GetScript();
  using A = IronSource::Script;
  ads.initialises = Settings::GetBool("sdk.ironsource.initialises", ads.initialises);
  ads.rewardedAvailable = Settings::GetBool("sdk.ironsource.rewardedAvailable", ads.rewardedAvailable);
  ads.availabilityDelay = Settings::GetDouble("sdk.ironsource.availabilityDelay", ads.availabilityDelay);
  ads.loadDelay = Settings::GetDouble("sdk.ironsource.loadDelay", ads.loadDelay);
  ads.showDuration = Settings::GetDouble("sdk.ironsource.showDuration", ads.showDuration);
  ads.silent = Settings::GetBool("sdk.ironsource.silent", ads.silent);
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
  fb.initialisedAtStart = Settings::GetBool("sdk.facebook.initialisedAtStart", fb.initialisedAtStart);
  fb.initialises = Settings::GetBool("sdk.facebook.initialises", fb.initialises);
  fb.initDelay = Settings::GetDouble("sdk.facebook.initDelay", fb.initDelay);
  fb.deferredTargetUrl = Settings::GetString("sdk.facebook.deferredTargetUrl", fb.deferredTargetUrl);
  fb.deferredRawResult = Settings::GetString("sdk.facebook.deferredRawResult", fb.deferredRawResult);
  fb.silent = Settings::GetBool("sdk.facebook.silent", fb.silent);

  auto& adjust = Adjust::GetScript();
  adjust.adid = Settings::GetString("sdk.adjust.adid", adjust.adid);
  adjust.attributionDelay = Settings::GetDouble("sdk.adjust.attributionDelay", adjust.attributionDelay);
  adjust.silent = Settings::GetBool("sdk.adjust.silent", adjust.silent);

  auto& adid = AdvertisingId::GetScript();
  adid.supported = Settings::GetBool("sdk.advertisingId.supported", adid.supported);
  adid.id = Settings::GetString("sdk.advertisingId.id", adid.id);
  adid.trackingEnabled = Settings::GetBool("sdk.advertisingId.trackingEnabled", adid.trackingEnabled);
  adid.error = Settings::GetString("sdk.advertisingId.error", adid.error);
  adid.delay = Settings::GetDouble("sdk.advertisingId.delay", adid.delay);
  adid.silent = Settings::GetBool("sdk.advertisingId.silent", adid.silent);

  TalkingData::SetDeviceId(Settings::GetString("sdk.talkingdata.deviceId", "td-device-0001"));
}

void SdkSettings::Finish() {
  std::string name = Settings::GetString("sdk.callLog");
  if (!name.empty()) {
    storage::FileStore store(Application::GetPersistentDataPath());
    if (auto path = store.FullPath(name)) {
      if (!SdkLog::WriteJsonLines(*path)) Log::Error("sdk: cannot write the call log " + *path);
    }
  }
  SdkDispatcher::Clear();
}

}  // namespace engine::sdk
