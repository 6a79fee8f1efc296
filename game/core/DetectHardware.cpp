/*
 * Adds up scores for graphics interface, graphics memory and processor clock and turns the sum
 * into one of three tiers. Construction also sets the engine's quality level; the detail getters
 * read the stored tier, so changing it through the setter alters them but not the engine's level.
 */
#include "game/core/DetectHardware.h"

#include "engine/Render/QualitySettings.h"

std::int16_t Hardware::ApiScore(engine::GraphicsDeviceType type) {
  using T = engine::GraphicsDeviceType;
  switch (type) {
    case T::OpenGLES2:
      return 1;
    case T::OpenGLES3:
      return 3;
    case T::Metal:
    case T::Vulkan:
      return 6;
    case T::Direct3D11:
    case T::Direct3D12:
    case T::OpenGLCore:
      return 10;
    default:
      return 0;
  }
}

Hardware Hardware::FromSystem() {
  Hardware h;
  h.OPENGL_ES_API = ApiScore(engine::SystemInfo::GetGraphicsDeviceType());
  const int memory = engine::SystemInfo::GetGraphicsMemorySize();
  const int clock = engine::SystemInfo::GetProcessorFrequency();
  // Remainders are dropped and readings of zero or less score 0: memory 2048 gives 8, clock 2400
  // gives 2.
  h.Graphics_MemorySize = memory > 0 ? memory >> 8 : 0;
  h.Graphics_Frequency = clock > 0 ? clock >> 10 : 0;
  return h;
}

DetectHardware::DetectHardware() : DetectHardware(Hardware::FromSystem()) {}

DetectHardware::DetectHardware(const Hardware& measured) : gpu_(measured) {
  const int score = gpu_.OPENGL_ES_API + gpu_.Graphics_MemorySize + gpu_.Graphics_Frequency;
  // OpenGLES3 (3), memory 1024 (4) and clock 2000 (1) make 8, the lowest high score; 6 and 7 are
  // middle.
  performance_ = score > 7 ? End_Device::HighEnd : score >= 6 ? End_Device::MiddleEnd : End_Device::LowEnd;
  engine::QualitySettings::SetQualityLevel(static_cast<int>(performance_));
}

int DetectHardware::quality() const {
  // Six levels give 5, 3 or 0 by tier; an empty list gives 0.
  const int levels = static_cast<int>(engine::QualitySettings::GetNames().size());
  switch (performance_) {
    case End_Device::HighEnd:
      return levels > 0 ? levels - 1 : 0;
    case End_Device::MiddleEnd:
      return levels / 2;
    default:
      return 0;
  }
}

int DetectHardware::m_feature() const {
  return performance_ == End_Device::HighEnd ? 1 : performance_ == End_Device::MiddleEnd ? 2 : 4;
}

int DetectHardware::s_feature() const { return static_cast<int>(performance_); }
