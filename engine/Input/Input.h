#pragma once
// The frame's input as the game reads it: touches with phases, the mouse (or the first touch
// standing in for it), keys, named buttons and the accelerometer. Static state, refreshed once
// per frame by Update (frame step 4) from the pluggable InputSource; queries in between see the
// same frame. Without a source nothing is ever pressed.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Input/InputSource.h"
#include "engine/Input/KeyCode.h"
#include "engine/Input/Touch.h"

namespace engine {

struct Gyroscope {
  bool enabled = false;
};

class Input {
 public:
  // Taps closer than these in time (s) and distance (px) count up the tap count.
  static constexpr double MULTI_TAP_TIME = 0.3;
  static constexpr float MULTI_TAP_DISTANCE = 50.0f;

  static void SetSource(std::shared_ptr<InputSource> source);
  static const std::shared_ptr<InputSource>& GetSource();
  // Polls the source and derives this frame's state; `time` is unscaled seconds.
  static void Update(double time);
  // Forgets all state and the source (application shutdown, between tests).
  static void Reset();
  // Forgets all state but keeps the source (application start).
  static void ResetState();

  static int GetTouchCount();
  // Touches in the order the fingers went down; an index out of range yields a default touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& GetTouches();
  static bool GetTouchSupported() { return true; }

  static glm::vec3 GetMousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // True when the source has a mouse of its own (otherwise the first touch simulates it).
  static bool GetMousePresent();
  // The source's mouse aiming sensitivity (degrees per pixel); 0 without a mouse of its own.
  static float GetMouseSensitivity();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetAnyKey();
  static bool GetAnyKeyDown();

  // Named buttons: "Fire1" (mouse 0, left control), "Fire2" (mouse 1, left alt), "Fire3"
  // (mouse 2, left shift), "Jump" (space). Other names log an error and read false.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static glm::vec3 GetAcceleration();

  static Gyroscope gyro;
  // Whether the first touch drives the mouse when the source has no mouse.
  static bool simulateMouseWithTouches;
};

}  // namespace engine
