#pragma once
// The platform kind and folders the device paths are built from.
#include <string>

namespace kelvo {

enum class PlatformKind { OSXEditor, OSXPlayer, WindowsEditor, WindowsPlayer, IPhonePlayer, Android, Other };

struct PlatformFacts {
  PlatformKind kind = PlatformKind::Android;
  std::string persistentDataPath;
  std::string temporaryCachePath;
  std::string streamingAssetsPath;
};

PlatformFacts CurrentPlatformFacts();

}  // namespace kelvo
