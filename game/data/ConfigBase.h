#pragma once
// Base of configuration files read from the installed data folder of a data variant. A
// subclass names its file and parses it; the base only knows where such files live.
#include <string>
#include "game/core/RunState.h"

namespace KT::Data {

class ConfigBase {
 public:
  virtual ~ConfigBase() = default;

  // The data variant in use (0: none, the plain "Config" folder). Process-wide.
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    int curVersion{};
  };
  static int& curVersion() { return RunState::Get<RunValues>().curVersion; }

  // getBasePath() + "/" + versionPath() + configFileName().
  virtual std::string ToString() const;
  // Programming errors in the base: every subclass supplies these.
  virtual std::string configFileName() const;
  virtual std::string configPath() const;
  virtual void loadFromConfig();

  // "ReadWritePath/Config/" for variant 0, else "ReadWritePath/v<curVersion()>/".
  static std::string versionPath();
  // On a phone: the persistent root joined with name when that file exists, else empty;
  // elsewhere the streaming-assets folder joined with name.
  static std::string getBasePath(const std::string& name);
  // On a phone: the persistent root when its variant folder holds at least one file, else
  // the streaming-assets folder; elsewhere the streaming-assets folder.
  static std::string getBasePath();
};

}  // namespace KT::Data
