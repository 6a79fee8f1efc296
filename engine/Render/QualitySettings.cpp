/*
 * Keeps the quality names and the current level for the whole program. They are read from the
 * settings on first use, as each accessor calls EnsureLoaded before it touches them. Reset only
 * drops the state, so the next access reads the settings again.
 */
#include "engine/Render/QualitySettings.h"

#include <algorithm>

#include "engine/Core/Action.h"
#include "engine/Platform/Settings.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
std::vector<std::string> names;
int level = -1;
bool loaded = false;
}  // namespace

void QualitySettings::EnsureLoaded() {
  if (loaded) return;
  loaded = true;
  names = Settings::GetStringList("quality.names");
  if (names.empty()) names = {"Low", "Medium", "High"};
  // names has at least one entry here, so the upper bound is not below 0; three names and no
  // stored level give 2.
  level = std::clamp(Settings::GetInt("quality.level", static_cast<int>(names.size()) - 1), 0,
                     static_cast<int>(names.size()) - 1);
}

const std::vector<std::string>& QualitySettings::GetNames() {
  EnsureLoaded();
  return names;
}

int QualitySettings::GetQualityLevel() {
  EnsureLoaded();
  return level;
}

void QualitySettings::SetQualityLevel(int index, bool) {
  // Loading must come first: a later load would overwrite the level set here.
  EnsureLoaded();
  level = std::clamp(index, 0, static_cast<int>(names.size()) - 1);
}

void QualitySettings::Reset() {
  loaded = false;
  names.clear();
  level = -1;
}

void areas::QualityStop() { QualitySettings::Reset(); }  // read again in the next run

}  // namespace engine
