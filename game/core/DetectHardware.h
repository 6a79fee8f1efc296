#pragma once
// Rates the device once at start-up (low, middle or high tier) from the graphics interface,
// graphics memory and processor clock, sets the quality level and gives the detail levels
// the loaders, targets and effects ask for. Owned by the service locator.
#include <cstdint>

#include "engine/Platform/SystemInfo.h"

enum class End_Device : std::int32_t { LowEnd = 0, MiddleEnd = 1, HighEnd = 2 };

struct Hardware {
  std::int16_t OPENGL_ES_API = 0;
  int Graphics_MemorySize = 0;
  int Graphics_Frequency = 0;

  static std::int16_t ApiScore(engine::GraphicsDeviceType type);
  // Scores from the platform's system information.
  static Hardware FromSystem();
};

class DetectHardware {
 public:
  DetectHardware();
  explicit DetectHardware(const Hardware& measured);

  End_Device performance() const { return performance_; }
  void performance(End_Device p) { performance_ = p; }
  const Hardware& gpu() const { return gpu_; }

  int quality() const;
  int m_feature() const;
  int s_feature() const;
  bool l_feature() const { return performance_ != End_Device::LowEnd; }
  bool f_feature() const { return performance_ != End_Device::LowEnd; }

 private:
  Hardware gpu_;
  End_Device performance_ = End_Device::LowEnd;
};
