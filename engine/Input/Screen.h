#pragma once
// The device screen: size in pixels, density, the safe area (pixels, origin bottom left), the
// sleep time-out and the orientation. Defaults are a 1920 x 1080 landscape phone; the platform
// start-up overwrites them from the settings ("screen" block).
#include <glm/vec2.hpp>

namespace engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// A rectangle in pixels (x, y of the lower left corner).
struct ScreenRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  bool operator==(const ScreenRect&) const = default;
};

class Screen {
 public:
  static constexpr int DEFAULT_WIDTH = 1920;
  static constexpr int DEFAULT_HEIGHT = 1080;
  static constexpr float DEFAULT_DPI = 440.0f;

  static int GetWidth() { return width_; }
  static int GetHeight() { return height_; }
  static glm::vec2 GetSize() { return glm::vec2(static_cast<float>(width_), static_cast<float>(height_)); }
  static float GetDpi() { return dpi_; }
  static ScreenRect GetSafeArea();
  static int GetSleepTimeout() { return sleepTimeout_; }
  static ScreenOrientation GetOrientation() { return orientation_; }

  // A size of zero or less is refused (kept as it was). Resets the safe area to the full screen
  // unless one was set explicitly.
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi) { dpi_ = dpi; }
  // The safe area is clipped to the screen; an empty result means the full screen.
  static void SetSafeArea(ScreenRect area);
  static void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
  static void SetOrientation(ScreenOrientation o) { orientation_ = o; }
  // Back to the defaults above.
  static void Reset();

 private:
  static int width_, height_;
  static float dpi_;
  static bool hasSafeArea_;
  static ScreenRect safeArea_;
  static int sleepTimeout_;
  static ScreenOrientation orientation_;
};

}  // namespace engine
