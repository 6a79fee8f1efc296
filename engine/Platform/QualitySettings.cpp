/*
 * Holds the quality names and the current level, read from the settings on first use and again by
 * a started listener registered during static initialisation. The getters and the setter load
 * first if needed, and both places that write the level clamp it to the name list.
 */
#include "engine/Platform/QualitySettings.h"

#include <algorithm>

#include "engine/Platform/Application.h"
#include "engine/Platform/Log.h"
#include "engine/Platform/Settings.h"

namespace engine {

namespace {
struct State {
  bool loaded = false;
  std::vector<std::string> names;
  int level = 0;
};
State& S() {
  static State s;
  return s;
}
void Ensure() {
  if (!S().loaded) QualitySettings::Reload();
}
const bool HOOKED = [] {
  Application::AddStartedListener(Action<>(&QualitySettings::Reload));
  return true;
}();
}  // namespace

void QualitySettings::Reload() {
  State& s = S();
  s.loaded = true;
  s.names = Settings::GetStringList("quality.names");
  // Must come before the count: an empty list would give std::clamp an upper bound of -1, below
  // its lower bound of 0, which it does not allow. With these three names the default level is 2.
  if (s.names.empty()) s.names = {"Low", "Medium", "High"};
  int count = static_cast<int>(s.names.size());
  s.level = std::clamp(Settings::GetInt("quality.level", count - 1), 0, count - 1);
}

const std::vector<std::string>& QualitySettings::GetNames() {
  Ensure();
  return S().names;
}

int QualitySettings::GetQualityLevel() {
  Ensure();
  return S().level;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  Ensure();
  int count = static_cast<int>(S().names.size());
  int clamped = std::clamp(level, 0, count - 1);
  if (clamped != level)
    Log::Warning("QualitySettings: level " + std::to_string(level) + " clamped to " +
                 std::to_string(clamped));
  S().level = clamped;
}

}  // namespace engine
