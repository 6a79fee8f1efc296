#pragma once
// The window's mouse and keyboard as the game's input source. The left button is finger 0
// (and mouse button 0): press, drag and release are a touch's Began, Moved and Ended. A second
// finger for two-finger gestures: while the right button is held, finger 0 follows the mouse
// and finger 1 stands mirrored through the screen centre; a wheel turn starts a pinch of both
// fingers about the centre that each notch widens (up) or narrows (down) and that lifts when
// the wheel has been still for PINCH_HOLD seconds. Keys held are reported as KeyCode.
//
// Positions are the engine's screen pixels: origin bottom left, in drawable pixels (the window
// size in points times the display scale). A press and release between two polls still gives a
// down poll and then an up poll, so a quick click is a tap.
#include <SDL2/SDL_events.h>

#include <array>
#include <optional>
#include <set>

#include "engine/Input/InputSource.h"

namespace engine {

class WindowInput : public InputSource {
 public:
  static constexpr double PINCH_HOLD = 0.25;     // seconds without a wheel notch before a pinch lifts
  static constexpr float PINCH_STEP = 0.04f;     // of the screen height per wheel notch
  // Degrees of aim per pixel of drag (setting "window.mouseSensitivity"): a 200 px drag turns
  // the aim across the width of level 1's target (1.2 units at 32 units).
  static constexpr float DEFAULT_MOUSE_SENSITIVITY = 0.0107f;

  // The window's size in points and its drawable size in pixels (both change on resize).
  void SetViewSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Takes one SDL event (mouse buttons, motion, wheel, keys); others are ignored.
  void HandleEvent(const SDL_Event& e);
  // Lifts every finger and button and forgets held keys (focus lost).
  void ReleaseAll();
  // Degrees of aim per pixel the mouse reports (0: the aim takes the drag as a touch's).
  void SetMouseSensitivity(float degreesPerPixel) { mouseSensitivity_ = degreesPerPixel; }
  void Poll(double time, RawInputState& state) override;

  // A window position (points, origin top left) in screen pixels.
  glm::vec2 ToScreen(int x, int y) const;
  // SDL's key symbol as a KeyCode; None for keys the engine does not name.
  static KeyCode MapKey(SDL_Keycode key);

 private:
  // A finger or button as the source holds it between polls.
  struct Latch {
    bool held = false;     // down now
    bool pressed = false;  // went down since the last poll (reported down once even if let go)
    void Press() { held = pressed = true; }
    void Release() { held = false; }
    // Down at this poll; clears the press.
    bool DownAtPoll() {
      const bool down = held || pressed;
      pressed = false;
      return down;
    }
  };
  glm::vec2 Centre() const;

  float mouseSensitivity_ = DEFAULT_MOUSE_SENSITIVITY;
  int windowWidth_ = 0, windowHeight_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
  glm::vec2 mouse_{0.0f};
  std::array<Latch, 3> buttons_;
  // Finger 0 and finger 1: down at the last poll, where they are.
  std::array<bool, 2> fingerDown_{false, false};
  std::array<glm::vec2, 2> finger_{glm::vec2(0.0f), glm::vec2(0.0f)};
  bool followsMouse_ = false;  // at the last poll the fingers followed the mouse
  // The wheel's pinch: half the fingers' distance (pixels) and when the last notch came.
  std::optional<float> pinch_;
  int wheelNotches_ = 0;
  double lastWheel_ = 0.0;
  std::set<KeyCode> keysHeld_, keysPressed_;
};

}  // namespace engine
