/*
 * Holds the screen's properties as static values and fills them from the settings when a run
 * starts. The start hook resets everything, then applies size, density, orientation and safe area
 * in turn; the stop hook resets again. The safe area is stored only when one was set explicitly
 * and is always clipped to the current size, so the size has to be set before it.
 */
#include "engine/Input/Screen.h"

#include <algorithm>
#include "engine/Core/Action.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

// Reset repeats these initial values, so a change here belongs there too.
int Screen::width_ = Screen::DEFAULT_WIDTH;
int Screen::height_ = Screen::DEFAULT_HEIGHT;
float Screen::dpi_ = Screen::DEFAULT_DPI;
bool Screen::hasSafeArea_ = false;
ScreenRect Screen::safeArea_{};
int Screen::sleepTimeout_ = SleepTimeout::SystemSetting;
ScreenOrientation Screen::orientation_ = ScreenOrientation::LandscapeLeft;

ScreenRect Screen::GetSafeArea() {
  // Without an explicit area the full screen is worked out on each call, so it follows every
  // change of resolution.
  if (hasSafeArea_) return safeArea_;
  return ScreenRect{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  // The stored area may now reach past the new edges, so it is clipped again.
  if (hasSafeArea_) SetSafeArea(safeArea_);
}

// Clips the two corners rather than the size: x = -50 with width 500 gives edges 0 and 450, so the
// width becomes 450.
void Screen::SetSafeArea(ScreenRect a) {
  float x0 = std::clamp(a.x, 0.0f, static_cast<float>(width_));
  float y0 = std::clamp(a.y, 0.0f, static_cast<float>(height_));
  float x1 = std::clamp(a.x + a.width, 0.0f, static_cast<float>(width_));
  float y1 = std::clamp(a.y + a.height, 0.0f, static_cast<float>(height_));
  // Nothing is left on the screen, so any area set earlier is dropped as well.
  if (x1 <= x0 || y1 <= y0) {
    hasSafeArea_ = false;
    return;
  }
  hasSafeArea_ = true;
  safeArea_ = ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

void Screen::Reset() {
  width_ = DEFAULT_WIDTH;
  height_ = DEFAULT_HEIGHT;
  dpi_ = DEFAULT_DPI;
  hasSafeArea_ = false;
  safeArea_ = {};
  sleepTimeout_ = SleepTimeout::SystemSetting;
  orientation_ = ScreenOrientation::LandscapeLeft;
}

}  // namespace engine

// ---- settings ------------------------------------------------------------------------------

namespace engine {

namespace {

// Names are matched exactly, including case. An empty name yields the default silently, an unknown
// one with a warning.
ScreenOrientation ParseOrientation(const std::string& s, ScreenOrientation def) {
  if (s == "Portrait") return ScreenOrientation::Portrait;
  if (s == "PortraitUpsideDown") return ScreenOrientation::PortraitUpsideDown;
  if (s == "LandscapeLeft" || s == "Landscape") return ScreenOrientation::LandscapeLeft;
  if (s == "LandscapeRight") return ScreenOrientation::LandscapeRight;
  if (s == "AutoRotation") return ScreenOrientation::AutoRotation;
  if (!s.empty()) Log::Warning("Screen: unknown orientation \"" + s + "\" in the settings, kept the default");
  return def;
}

void ApplyScreenSettings() {
  // Starting from the defaults keeps values of an earlier run from leaking in where the settings
  // say nothing.
  Screen::Reset();
  int w = Settings::GetInt("screen.width", Screen::DEFAULT_WIDTH);
  int h = Settings::GetInt("screen.height", Screen::DEFAULT_HEIGHT);
  // One bad dimension rejects both, which leaves the default size from the reset.
  if (w <= 0 || h <= 0) {
    Log::Warning("Screen: the settings' screen size is not positive, kept 1920 x 1080");
  } else {
    Screen::SetResolution(w, h);
  }
  float dpi = Settings::GetFloat("screen.dpi", Screen::DEFAULT_DPI);
  if (dpi > 0) Screen::SetDpi(dpi);
  Screen::SetOrientation(ParseOrientation(Settings::GetString("screen.orientation"), Screen::GetOrientation()));
  // The width key decides whether there is an area at all. If the height is missing it reads 0,
  // the area is empty and the full screen applies.
  if (Settings::Has("screen.safeArea.width")) {
    Screen::SetSafeArea(ScreenRect{Settings::GetFloat("screen.safeArea.x", 0), Settings::GetFloat("screen.safeArea.y", 0),
                                   Settings::GetFloat("screen.safeArea.width", 0),
                                   Settings::GetFloat("screen.safeArea.height", 0)});
  }
}

}  // namespace

void areas::ScreenStart() { ApplyScreenSettings(); }
void areas::ScreenStop() { Screen::Reset(); }
}  // namespace engine
