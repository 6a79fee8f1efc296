/*
 * Finds the folders the game reads and writes on each platform, and looks up identifiers. The root
 * and streaming paths are fetched on first use and kept; an empty answer is not kept, so the next
 * call asks again. Platforms other than the desktop player, iPhone and Android get an empty root,
 * which makes a path built from it relative.
 */
#include "game/data/DeviceInfo.h"

#include <filesystem>

#include "engine/Platform/AndroidJavaClass.h"
#include "engine/App/Application.h"
#include "engine/Platform/JavaBridge.h"
#include "game/data/UniqueGUID.h"


namespace {

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();
}

std::string WorkingDirectory() {
  std::error_code ec;
  // The error_code form reports a failure, such as a deleted working directory, instead of
  // throwing, and the result is then an empty path.
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string() : cwd.string();
}

// The desktop player uses the working directory (there is no editor in this engine).
bool UsesWorkingDirectory(engine::RuntimePlatform p) { return p == engine::RuntimePlatform::OSXPlayer; }

}  // namespace

const std::string& DeviceInfo::PersistRootPath() {
  if (persist_().empty()) {
    persist_() = GetDocumentsPath();
  }
  return persist_();
}

std::string DeviceInfo::GetDocumentsPath() {
  const engine::RuntimePlatform p = engine::Application::GetPlatform();
  if (UsesWorkingDirectory(p)) return WorkingDirectory();
  switch (p) {
    case engine::RuntimePlatform::IPhonePlayer:
      return engine::Application::GetTemporaryCachePath();
    case engine::RuntimePlatform::Android:
      return engine::Application::GetPersistentDataPath();
    default:
      return {};
  }
}

const std::string& DeviceInfo::StreamingPath() {
  if (streaming_().empty()) {
    streaming_() = engine::Application::GetStreamingAssetsPath();
  }
  return streaming_();
}

std::string DeviceInfo::PersisitFullPath(const std::string& name) {
  const engine::RuntimePlatform p = engine::Application::GetPlatform();
  // Asks for the working directory anew, so a change after the root was cached affects this path
  // but not PersistRootPath.
  if (UsesWorkingDirectory(p)) return Join(WorkingDirectory(), name);
  if (p == engine::RuntimePlatform::IPhonePlayer || p == engine::RuntimePlatform::Android) {
    return Join(PersistRootPath(), name);
  }
  return {};
}

std::string DeviceInfo::GUID() { return UniqueGUID::getInstance().getUniqueIdetify(); }

// Reads android_id from the secure settings through the current activity's content resolver; gives
// an empty string off Android or when there is no current activity.
std::string DeviceInfo::GetDeviceUniqueID() {
  if (engine::Application::GetPlatform() != engine::RuntimePlatform::Android) return {};
  engine::AndroidJavaClass player(engine::JavaBridge::PLAYER_CLASS);
  auto activity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
  if (activity.IsNull()) return {};
  auto resolver = activity.Call<engine::AndroidJavaObject>("getContentResolver");
  engine::AndroidJavaClass secure("android.provider.Settings$Secure");
  return secure.CallStatic<std::string>("getString", resolver, std::string("android_id"));
}
