#pragma once
// Game time: scaled and unscaled clocks advanced once per frame by the application driver.
// Scaled time stops at timeScale 0 (and with it scaled waits, fixed steps and tweens).
// During fixed steps, GetTime/GetDeltaTime answer the fixed-step values.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float GetTime();
  static double GetTimeAsDouble();
  static float GetDeltaTime();
  static float GetUnscaledTime();
  static double GetUnscaledTimeAsDouble();
  static float GetUnscaledDeltaTime();
  static float GetTimeScale();
  // Negative values are clamped to 0.
  static void SetTimeScale(float scale);
  static float GetFixedDeltaTime();
  // Values <= 0 are refused (logged).
  static void SetFixedDeltaTime(float dt);
  static float GetFixedTime();
  static std::int64_t GetFrameCount();
  static float GetRealtimeSinceStartup();
  static double GetRealtimeSinceStartupAsDouble();
  static bool InFixedTimeStep();

  // --- driver --------------------------------------------------------------------------
  static void Reset();
  // Step 1: advances the frame count and both clocks by `unscaledDt`.
  static void BeginFrame(double unscaledDt);
  // Step 3: true (and fixed time advanced) while a fixed step is due.
  static bool BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
