/*
 * Advances the frame clocks and lets the fixed clock catch up in equal steps. After BeginFrame the
 * driver calls BeginFixedStep until it returns false, closing each granted step with EndFixedStep.
 * While a step is open the scaled getters answer from the fixed clock.
 */
#include "engine/Core/Time.h"

#include <algorithm>

#include "engine/Core/Log.h"

namespace engine {
namespace {

struct State {
  double time = 0;  // scaled, at the start of the current frame
  double unscaledTime = 0;
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double fixedTime = 0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

State gS;
// Fixed steps are due when the fixed clock is at most this far behind the frame clock; it
// absorbs the rounding of summing frame times (50 steps of 0.02 must make exactly 1 s).
constexpr double kFixedEpsilon = 1e-7;

}  // namespace

float Time::GetTime() { return static_cast<float>(GetTimeAsDouble()); }
double Time::GetTimeAsDouble() { return gS.inFixedStep ? gS.fixedTime : gS.time; }
float Time::GetDeltaTime() { return static_cast<float>(gS.inFixedStep ? gS.fixedDeltaTime : gS.deltaTime); }
float Time::GetUnscaledTime() { return static_cast<float>(gS.unscaledTime); }
double Time::GetUnscaledTimeAsDouble() { return gS.unscaledTime; }
float Time::GetUnscaledDeltaTime() { return static_cast<float>(gS.unscaledDeltaTime); }
float Time::GetTimeScale() { return static_cast<float>(gS.timeScale); }

// The argument order matters: std::max returns its first argument when a comparison with NaN
// fails, so NaN becomes 0.
void Time::SetTimeScale(float scale) { gS.timeScale = std::max(0.0f, scale); }

float Time::GetFixedDeltaTime() { return static_cast<float>(gS.fixedDeltaTime); }

void Time::SetFixedDeltaTime(float dt) {
  // The negated comparison refuses NaN too. A step of 0 would let BeginFixedStep grant steps
  // without end.
  if (!(dt > 0)) {
    Log::Error("fixedDeltaTime must be positive");
    return;
  }
  gS.fixedDeltaTime = dt;
}

float Time::GetFixedTime() { return static_cast<float>(gS.fixedTime); }
std::int64_t Time::GetFrameCount() { return gS.frameCount; }
// Moves only in BeginFrame, so it stays constant within a frame.
float Time::GetRealtimeSinceStartup() { return static_cast<float>(gS.unscaledTime); }
double Time::GetRealtimeSinceStartupAsDouble() { return gS.unscaledTime; }
bool Time::InFixedTimeStep() { return gS.inFixedStep; }

void Time::Reset() { gS = State{}; }

void Time::BeginFrame(double unscaledDt) {
  ++gS.frameCount;
  gS.unscaledDeltaTime = unscaledDt;
  gS.unscaledTime += unscaledDt;
  gS.deltaTime = unscaledDt * gS.timeScale;
  gS.time += gS.deltaTime;
}

bool Time::BeginFixedStep() {
  if (gS.timeScale <= 0) return false;
  // With steps of 0.02 and a first frame of 0.05 s, steps end at 0.02 and 0.04; 0.06 lies past the
  // frame clock, so the remaining 0.01 s waits for a later frame.
  if (gS.fixedTime + gS.fixedDeltaTime > gS.time + kFixedEpsilon) return false;
  gS.fixedTime += gS.fixedDeltaTime;
  gS.inFixedStep = true;
  return true;
}

void Time::EndFixedStep() { gS.inFixedStep = false; }

}  // namespace engine
