#pragma once
// Decides a root canvas's scale factor: constant, from the screen size against a reference
// resolution (matching width, height or a blend of both on a log scale), or from the screen's
// density. Read by the canvas whenever it lays itself out for the screen.
#include <glm/vec2.hpp>

#include "engine/Core/Component.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
  enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  glm::vec2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 matches the width, 1 the height.
  float matchWidthOrHeight = 0.0f;
  Unit physicalUnit = Unit::Points;
  float fallbackScreenDPI = 96.0f;
  float defaultSpriteDPI = 96.0f;
  float referencePixelsPerUnit = 100.0f;

  template <class V>
  void Visit(V& v) {
    v("uiScaleMode", uiScaleMode);
    v("scaleFactor", scaleFactor);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("physicalUnit", physicalUnit);
    v("fallbackScreenDPI", fallbackScreenDPI);
    v("defaultSpriteDPI", defaultSpriteDPI);
    v("referencePixelsPerUnit", referencePixelsPerUnit);
  }

  // The scale factor for a screen of `screen` pixels at `dpi` (0: unknown).
  float ComputeScaleFactor(glm::vec2 screen, float dpi) const;
};

}  // namespace engine
