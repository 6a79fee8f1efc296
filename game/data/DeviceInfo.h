#pragma once
// The platform's data folders and the full path of a file in the persistent folder. Static;
// the two folder texts are worked out on first use and kept (an empty result is worked out
// again at the next call).
#include <string>
#include "game/core/RunState.h"

class DeviceInfo {
 public:
  // The persistent data root, from GetDocumentsPath().
  static const std::string& PersistRootPath();
  // macOS player: the working directory; iPhone: the temporary cache folder; Android: the
  // persistent data folder; any other platform: empty.
  static std::string GetDocumentsPath();
  // The streaming-assets folder.
  static const std::string& StreamingPath();
  // macOS player: working directory joined with name; iPhone and Android: PersistRootPath()
  // joined with name; any other platform: empty.
  static std::string PersisitFullPath(const std::string& name);
  static std::string GetWPDocumentsPath() { return {}; }
  // The device id kept in "id.bin".
  static std::string GUID();
  // The platform's device identifier (the Android id through the Java bridge; empty when
  // the platform gives none).
  static std::string GetDeviceUniqueID();


 private:
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    std::string persist_{};
    std::string streaming_{};
  };
  static std::string& persist_() { return RunState::Get<RunValues>().persist_; }
  static std::string& streaming_() { return RunState::Get<RunValues>().streaming_; }
};
