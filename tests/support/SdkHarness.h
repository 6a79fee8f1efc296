#pragma once
// The stand-in SDKs for a test: fresh SDKs with default scripts and an empty call log on
// construction (and again on destruction), frames that deliver their answers, and short
// ways to script outcomes and read the record.
#include <string>

#include "engine/Sdk/Adjust.h"
#include "engine/Sdk/AdvertisingId.h"
#include "engine/Sdk/Facebook.h"
#include "engine/Sdk/FirebaseAnalytics.h"
#include "engine/Sdk/IronSource.h"
#include "engine/Sdk/SdkDispatcher.h"
#include "engine/Sdk/SdkLog.h"
#include "engine/Sdk/TalkingData.h"

namespace testsupport {

class SdkHarness {
 public:
  SdkHarness() { ResetAll(); }
  ~SdkHarness() { ResetAll(); }

  static void ResetAll() {
    engine::sdk::SdkDispatcher::Clear();
    engine::sdk::IronSource::Agent().Reset();
    engine::sdk::Facebook::Reset();
    engine::sdk::FirebaseAnalytics::Reset();
    engine::sdk::TalkingData::Reset();
    engine::sdk::Adjust::Reset();
    engine::sdk::AdvertisingId::Reset();
    engine::sdk::SdkLog::Clear();
  }

  // Frames of `dt` seconds: the SDKs' answers that fall due are delivered.
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine::sdk::SdkDispatcher::Pump(dt);
  }
  void Seconds(double s, double dt = 1.0 / 60.0) { Frames(static_cast<int>(s / dt + 0.5), dt); }

  engine::sdk::IronSource& Ads() { return engine::sdk::IronSource::Agent(); }
  engine::sdk::IronSource::Script& AdsScript() { return Ads().GetScript(); }

  int Calls(const std::string& sdk, const std::string& name) const {
    return static_cast<int>(engine::sdk::SdkLog::Calls(sdk, name).size());
  }
  int Events(const std::string& sdk, const std::string& name) const {
    return static_cast<int>(engine::sdk::SdkLog::Events(sdk, name).size());
  }
};

}  // namespace testsupport
