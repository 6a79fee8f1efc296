#include "game/data/DeviceInfo.h"

#include <filesystem>

#include "game/data/PlatformFacts.h"

std::string DeviceInfo::persist_;
std::string DeviceInfo::streaming_;

namespace {

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();
}

std::string WorkingDirectory() {
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string() : cwd.string();
}

bool UsesWorkingDirectory(kelvo::PlatformKind kind) {
  return kind == kelvo::PlatformKind::OSXEditor || kind == kelvo::PlatformKind::OSXPlayer ||
         kind == kelvo::PlatformKind::WindowsEditor;
}

}  // namespace

const std::string& DeviceInfo::PersistRootPath() {
  if (persist_.empty()) persist_ = GetDocumentsPath();
  return persist_;
}

std::string DeviceInfo::GetDocumentsPath() {
  const kelvo::PlatformFacts facts = kelvo::CurrentPlatformFacts();
  if (UsesWorkingDirectory(facts.kind)) return WorkingDirectory();
  switch (facts.kind) {
    case kelvo::PlatformKind::IPhonePlayer:
      return facts.temporaryCachePath;
    case kelvo::PlatformKind::Android:
      return facts.persistentDataPath;
    default:
      return {};
  }
}

const std::string& DeviceInfo::StreamingPath() {
  if (streaming_.empty()) streaming_ = kelvo::CurrentPlatformFacts().streamingAssetsPath;
  return streaming_;
}

std::string DeviceInfo::PersisitFullPath(const std::string& name) {
  const kelvo::PlatformKind kind = kelvo::CurrentPlatformFacts().kind;
  if (UsesWorkingDirectory(kind)) return Join(WorkingDirectory(), name);
  if (kind == kelvo::PlatformKind::IPhonePlayer || kind == kelvo::PlatformKind::Android) {
    return Join(PersistRootPath(), name);
  }
  return {};
}

void DeviceInfo::ResetCache() {
  persist_.clear();
  streaming_.clear();
}
