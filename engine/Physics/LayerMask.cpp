/*
 * Looks layer names up in the settings and combines them into bit masks.
 */
#include "engine/Physics/LayerMask.h"

#include "engine/Platform/Settings.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) { return Settings::NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return Settings::LayerToName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    const int layer = NameToLayer(n);
    // Layers 0 and 3 give 1 | 8 = 9. The range check keeps the -1 of an unknown name out of the
    // shift.
    if (layer >= 0 && layer < 32) mask |= 1 << layer;
  }
  return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (const auto& n : names) mask |= GetMask({std::string_view(n)});
  return mask;
}

}  // namespace engine
