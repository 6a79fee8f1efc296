#pragma once
// Quality levels: their names from the settings ("quality.names", default Low, Medium,
// High) and the current level (starts at "quality.level", default the highest). Levels set
// out of range are clamped. Reset at every application start.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static const std::vector<std::string>& GetNames();
  static int GetQualityLevel();
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  // Re-reads names and the start level from the settings.
  static void Reload();
};

}  // namespace engine
