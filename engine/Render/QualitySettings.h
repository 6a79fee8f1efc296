#pragma once
// The quality levels by name and the current one. Names come from the setting
// "quality.names" (a list) when present, else Low, Medium and High; the level from
// "quality.level" (default the highest). Reset at start-up.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static const std::vector<std::string>& GetNames();
  static int GetQualityLevel();
  // Clamped to the known levels.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static inline int vSyncCount = 1;
  static inline int antiAliasing = 0;
  static inline float shadowDistance = 150.0f;
  static inline int pixelLightCount = 4;

  // Back to the settings' levels (application start).
  static void Reset();

 private:
  static void EnsureLoaded();
};

}  // namespace engine
