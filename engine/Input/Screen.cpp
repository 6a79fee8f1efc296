#include "engine/Input/Screen.h"

#include <algorithm>

namespace engine {

int Screen::width_ = Screen::DEFAULT_WIDTH;
int Screen::height_ = Screen::DEFAULT_HEIGHT;
float Screen::dpi_ = Screen::DEFAULT_DPI;
bool Screen::hasSafeArea_ = false;
ScreenRect Screen::safeArea_{};
int Screen::sleepTimeout_ = SleepTimeout::SystemSetting;
ScreenOrientation Screen::orientation_ = ScreenOrientation::LandscapeLeft;

ScreenRect Screen::GetSafeArea() {
  if (hasSafeArea_) return safeArea_;
  return ScreenRect{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  if (hasSafeArea_) SetSafeArea(safeArea_);
}

void Screen::SetSafeArea(ScreenRect a) {
  float x0 = std::clamp(a.x, 0.0f, static_cast<float>(width_));
  float y0 = std::clamp(a.y, 0.0f, static_cast<float>(height_));
  float x1 = std::clamp(a.x + a.width, 0.0f, static_cast<float>(width_));
  float y1 = std::clamp(a.y + a.height, 0.0f, static_cast<float>(height_));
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
