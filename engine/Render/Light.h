/*
 * Holds a light's settings as public fields with defaults and no logic of its own; Visit offers
 * them by name to code that works on fields generically.
 */
#pragma once
// A light as state: kind, colour, intensity, range and shadows. RenderSettings names the sun.
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float bounceIntensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;
  // All bits set: nothing is masked out by default.
  int cullingMask = -1;

  // A new field must be added here too, or visitors will not see it.
  template <class V>
  void Visit(V& v) {
    v("type", type);
    v("color", color);
    v("intensity", intensity);
    v("bounceIntensity", bounceIntensity);
    v("range", range);
    v("spotAngle", spotAngle);
    v("shadows", shadows);
    v("shadowStrength", shadowStrength);
    v("cullingMask", cullingMask);
  }
};

}  // namespace engine
