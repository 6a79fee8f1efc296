#pragma once
// Coloured log shortcuts (rich-text colour tags around the message).
#include <string>

#include "engine/Core/Log.h"

namespace KT::Util {

class DebugEx {
 public:
  static constexpr const char* RED = "red";
  static constexpr const char* GREEN = "green";
  static constexpr const char* YELLOW = "yellow";
  static constexpr const char* PURPLE = "purple";

  static void Log(const std::string& m) {
    engine::Log::Info(std::string("<color=") + GREEN + ">" + m + "</color>");
  }
  static void LogWarning(const std::string& m) {
    engine::Log::Warning(std::string("<color=") + YELLOW + ">" + m + "</color>");
  }
  static void LogError(const std::string& m) {
    engine::Log::Error(std::string("<color=") + RED + ">" + m + "</color>");
  }
  // There is no editor to pause.
  static void Break() {}
};

}  // namespace KT::Util
