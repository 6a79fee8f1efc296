#pragma once
// First-start install of the packaged data: on a start whose application version differs
// from "APP_VERSION", or whose data folder lacks a bundle file that the package carries (a
// folder installed by an older build), copies "ReadWritePath.zip" from the streaming assets
// into the persistent root, unpacks it there and lays the variant configuration over
// "ReadWritePath/Config/" for players in the variant group. Every failure (unreadable
// package, failed copy, refused or damaged archive, failed file) ends the install in
// CopyError; CopyFinished runs only after a complete install, so the caller writes
// "APP_VERSION" only then and a failed or killed install is tried again at the next start.
// The routines run on the host component; one install per start.
#include <string>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"

namespace KT::Data {

class DataCore;

class CopyOnInstall {
 public:
  static constexpr const char* PACKAGE = "ReadWritePath.zip";
  static constexpr const char* APP_VERSION = "APP_VERSION";

  // onProgress is accepted and never called.
  void ApplicationOn(engine::Component* host, DataCore& core, engine::Action<> CopyStart,
                     engine::Action<> CopyFinished, engine::Action<> NoCopy, engine::Action<> CopyError,
                     engine::Action<float> onProgress = {});

  // The copy of the package in the persistent root, through a temporary name. False (logged)
  // when the package cannot be read or the copy cannot be written.
  static bool CopyPackage();
  // True when the package carries a bundle file (".ab") that the persistent root lacks.
  static bool MissingBundle();

 private:
  static engine::Routine Install(DataCore* core, engine::Action<> copyStart, engine::Action<> copyFinished,
                                 engine::Action<> copyError);
};

}  // namespace KT::Data
