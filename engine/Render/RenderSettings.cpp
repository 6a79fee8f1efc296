/*
 * Puts the scene-wide render state back to its starting values, which repeat the header's
 * initialisers, so a default must change in both places.
 */
#include "engine/Render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
  skybox_ = nullptr;
  sun_ = nullptr;
  ambientMode = AmbientMode::Skybox;
  ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
  ambientIntensity = 1.0f;
  fog = false;
  fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  fogDensity = 0.01f;
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
}

}  // namespace engine
