/*
 * Works out where a configuration file lives from the platform and the current variant. On a
 * phone, files in the persistent folder take precedence over the streaming assets; elsewhere only
 * the streaming assets are used. ToString joins the chosen root, the variant folder and the
 * subclass's file name.
 */
#include "game/data/ConfigBase.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/App/Application.h"
#include "game/core/KT/FSM/DeviceFSM.h"

namespace KT::Data {

namespace fs = std::filesystem;


namespace {
// The platform as the device state machine recorded it at start-up.
bool OnPhone() {
  engine::RuntimePlatform p = KT::FSM::DeviceFSM::Instance().rtPlatform;
  return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
}

std::string Join(const std::string& a, const std::string& b) { return (fs::path(a) / b).string(); }
}  // namespace

// versionPath already ends in a slash, so the file name follows directly. On the base class itself
// this throws, because configFileName does.
std::string ConfigBase::ToString() const { return getBasePath() + "/" + versionPath() + configFileName(); }

std::string ConfigBase::configFileName() const {
  throw std::logic_error("ConfigBase::configFileName is not implemented");
}

std::string ConfigBase::configPath() const { return "ReadWritePath/Config/" + configFileName(); }

void ConfigBase::loadFromConfig() { throw std::logic_error("ConfigBase::loadFromConfig is not implemented"); }

// Variant 3 gives "ReadWritePath/v3/".
std::string ConfigBase::versionPath() {
  if (curVersion() == 0) return "ReadWritePath/Config/";
  return "ReadWritePath/v" + std::to_string(curVersion()) + "/";
}

std::string ConfigBase::getBasePath(const std::string& name) {
  // Returned without checking that the file exists, unlike the phone path below.
  if (!OnPhone()) return Join(engine::Application::GetStreamingAssetsPath(), name);
  std::string path = Join(engine::Application::GetPersistentDataPath(), name);
  std::error_code ec;
  return fs::exists(path, ec) ? path : std::string();
}

std::string ConfigBase::getBasePath() {
  const std::string& streaming = engine::Application::GetStreamingAssetsPath();
  if (!OnPhone()) return streaming;
  const std::string& root = engine::Application::GetPersistentDataPath();
  std::error_code ec;
  // With the error code, a missing folder selects the streaming assets instead of throwing.
  fs::directory_iterator it(fs::path(root) / versionPath(), ec);
  if (ec) return streaming;
  for (const auto& entry : it) {
    // Subfolders don't count and aren't searched; one regular file is enough.
    if (entry.is_regular_file(ec)) return root;
  }
  return streaming;
}

}  // namespace KT::Data
