/*
 * Holds one set of render state for the whole program in static members, with no object to create.
 * The skybox and sun are kept as Refs behind accessors, while the other values are public and
 * written directly. Reset restores them all together.
 */
#pragma once
// Scene-wide render state: skybox material, sun, ambient light and fog. Reset at start-up.
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Light.h"
#include "engine/Render/Material.h"

namespace engine {

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

class RenderSettings {
 public:
  static Material* GetSkybox() { return skybox_.Get(); }
  static void SetSkybox(Material* m) { skybox_ = m; }
  static Light* GetSun() { return sun_.Get(); }
  static void SetSun(Light* l) { sun_ = l; }

  // These starting values match Reset; if they differed, the state before the first Reset would
  // not equal the state after it.
  static inline AmbientMode ambientMode = AmbientMode::Skybox;
  static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
  static inline float ambientIntensity = 1.0f;
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline float fogDensity = 0.01f;
  static inline float fogStartDistance = 0.0f;
  static inline float fogEndDistance = 300.0f;

  static void Reset();

 private:
  static inline Ref<Material> skybox_;
  static inline Ref<Light> sun_;
};

}  // namespace engine
