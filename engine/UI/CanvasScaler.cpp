/*
 * Computes a scale factor from the screen size or density according to the chosen mode, falling
 * back to 1 where the inputs give no usable ratio.
 */
#include "engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen, float dpi) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    case ScaleMode::ScaleWithScreenSize: {
      // Keeps zero out of the division and non-positive ratios out of the logarithms below.
      if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
      }
      glm::vec2 ratio = screen / referenceResolution;
      switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
          // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and
          // 0.5 at a match of 0.5 give 1, where a plain average would give 1.25.
          float logWeighted = std::log2(ratio.x) + (std::log2(ratio.y) - std::log2(ratio.x)) * m;
          return std::pow(2.0f, logWeighted);
        }
        case ScreenMatchMode::Expand:
          return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
          return std::max(ratio.x, ratio.y);
      }
      return 1.0f;
    }
    case ScaleMode::ConstantPhysicalSize: {
      float current = dpi > 0.0f ? dpi : fallbackScreenDPI;
      float target = 1.0f;
      switch (physicalUnit) {
        case Unit::Centimeters: target = 2.54f; break;
        case Unit::Millimeters: target = 25.4f; break;
        case Unit::Inches: target = 1.0f; break;
        case Unit::Points: target = 72.0f; break;
        case Unit::Picas: target = 6.0f; break;
      }
      // Pixels per chosen unit: 96 dpi in points gives 96 / 72, about 1.33.
      return current / target;
    }
  }
  return 1.0f;
}

}  // namespace engine
