/*
 * Decides at start whether the packaged archive has to be installed and, if so, runs the install
 * as a coroutine: copy, wait a frame, unpack, apply the variant configuration. The decision
 * compares the stored version with the running one, then checks the archive's bundle names against
 * the data folder. ApplicationOn itself reports NoCopy or a missing host; after that the routine
 * calls CopyStart and then either CopyFinished or CopyError. The stored version is only read here,
 * so the caller has to write it on CopyFinished for a later start to skip the work.
 */
#include "game/loading/CopyOnInstall.h"

#include <filesystem>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Awaitables.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Util/Zip.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/DataCore.h"
#include "game/data/DeviceInfo.h"
#include "game/loading/UnZipClass.h"

namespace KT::Data {

namespace fs = std::filesystem;

void CopyOnInstall::ApplicationOn(engine::Component* host, DataCore& core, engine::Action<> CopyStart,
                                  engine::Action<> CopyFinished, engine::Action<> NoCopy,
                                  engine::Action<> CopyError, engine::Action<float>) {
  const std::string stored = engine::PlayerPrefs::GetString(APP_VERSION, "");
  if (stored == engine::Application::GetVersion() && !MissingBundle()) {
    engine::Log::Info("CopyOnInstall: packaged data of version " + stored +
                      " already in place; nothing copied");
    NoCopy();
    return;
  }
  // abVer has to exist before the routine starts, because Install applies the variant
  // configuration only when it finds one.
  if (kelvo::ContrastTest::overwriteCfg()) {
    if (!core.abVer) core.CreateABVersion();
    core.abVer->kindOfVersion(1);
  }
  if (!host) {
    engine::Log::Error("CopyOnInstall: no host for the install");
    CopyError();
    return;
  }
  // The routine keeps the plain pointer to core across a frame wait, so core must outlive the
  // install.
  host->StartCoroutine(Install(&core, std::move(CopyStart), std::move(CopyFinished), std::move(CopyError)));
}

bool CopyOnInstall::MissingBundle() {
  const fs::path source = fs::path(DeviceInfo::StreamingPath()) / PACKAGE;
  std::string error;
  const auto names = engine::util::Zip::List(source.string(), &error);
  if (!names) return false;  // nothing to compare with; the data folder stays as it is
  const fs::path root = DeviceInfo::PersistRootPath();
  for (const std::string& name : *names) {
    // The length test comes first because size() - 3 is unsigned and would wrap for shorter names;
    // for "a.ab" the comparison starts at index 1.
    if (name.size() < 3 || name.compare(name.size() - 3, 3, ".ab") != 0) continue;
    std::error_code ec;
    // With an error code the query does not throw; a path that cannot be examined counts as
    // missing and leads to a reinstall.
    if (fs::is_regular_file(root / name, ec)) continue;
    engine::Log::Info("CopyOnInstall: the packaged bundle " + name +
                      " is not in the data folder (installed by an older build); installing again");
    return true;
  }
  return false;
}

bool CopyOnInstall::CopyPackage() {
  const fs::path source = fs::path(DeviceInfo::StreamingPath()) / PACKAGE;
  const fs::path copy = fs::path(DeviceInfo::PersistRootPath()) / PACKAGE;
  std::string error;
  const auto bytes = engine::storage::AtomicFile::Read(source.string(), &error);
  if (!bytes) {
    engine::Log::Error("CopyOnInstall: could not read the packaged data " + source.string() + ": " + error);
    return false;
  }
  std::error_code ec;
  // The error code only keeps this call from throwing; success is judged by the write that
  // follows.
  fs::create_directories(copy.parent_path(), ec);
  if (!engine::storage::AtomicFile::Write(copy.string(), *bytes, &error)) {
    engine::Log::Error("CopyOnInstall: could not write " + copy.string() + ": " + error);
    return false;
  }
  return true;
}

engine::Routine CopyOnInstall::Install(DataCore* core, engine::Action<> copyStart,
                                       engine::Action<> copyFinished, engine::Action<> copyError) {
  copyStart();
  if (!CopyPackage()) {
    copyError();
    co_return;
  }
  co_await engine::NextFrame{};
  const std::string root = DeviceInfo::PersistRootPath();
  if (!KT::Util::UnZipClass::UnZip((fs::path(root) / PACKAGE).string(), root)) {
    engine::Log::Error(
        "CopyOnInstall: the packaged data did not unpack; the install is tried again at the next start");
    copyError();
    co_return;
  }
  // This has to follow the unpacking, which could otherwise put packaged files over the variant's.
  // Without an abVer the step is skipped and the install still counts as complete.
  if (core && core->abVer && !core->abVer->overWriteCfg()) {
    engine::Log::Error(
        "CopyOnInstall: the variant configuration did not apply; the install is tried again at the next "
        "start");
    copyError();
    co_return;
  }
  engine::Log::Info("CopyOnInstall: packaged data unpacked into " + root);
  copyFinished();
}

}  // namespace KT::Data
