#pragma once
// Scripts the stand-in SDKs from the application's settings when it starts ("sdk.*" keys,
// see README) and writes the call log to the data folder at shutdown when asked
// ("sdk.callLog": a file name in the data folder; empty for none).
namespace engine::sdk {

class SdkSettings {
 public:
  // Fresh stand-ins, scripted from the settings.
  static void Apply();
  // Writes the call log (when configured) and drops pending answers.
  static void Finish();
};

}  // namespace engine::sdk
