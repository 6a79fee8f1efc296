/*
 * Turns SDL mouse, wheel and key events into the raw input state the game polls, with touch
 * contacts made up from the mouse. HandleEvent gathers events between polls; Poll builds a fresh
 * state from them and clears what counts for one poll. Positions go through ToScreen, which
 * depends on the sizes last given to SetViewSize. The left button makes one finger, the right
 * button two mirrored about the screen's centre, and the wheel a pinch that overrides both.
 */
#include "engine/Window/WindowInput.h"

#include <algorithm>

namespace engine {

void WindowInput::SetViewSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  drawableWidth_ = drawableWidth;
  drawableHeight_ = drawableHeight;
}

// Scales window points to drawable pixels and flips y to a bottom-left origin. With a 640 x 360
// window and a 1280 x 720 drawable, (10, 20) becomes x = 20 and y = 719 - 40 = 679.
glm::vec2 WindowInput::ToScreen(int x, int y) const {
  const float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
  const float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1.0f;
  // A finger cannot leave the screen: a drag held past the window's edge stays on it.
  const float maxX = static_cast<float>(std::max(drawableWidth_ - 1, 0));
  const float maxY = static_cast<float>(std::max(drawableHeight_ - 1, 0));
  return {std::clamp(static_cast<float>(x) * sx, 0.0f, maxX),
          std::clamp(maxY - static_cast<float>(y) * sy, 0.0f, maxY)};
}

glm::vec2 WindowInput::Centre() const {
  return {static_cast<float>(drawableWidth_) * 0.5f, static_cast<float>(drawableHeight_) * 0.5f};
}

KeyCode WindowInput::MapKey(SDL_Keycode key) {
  // The casts here and below rely on KeyCode giving letters and digits the same values as SDL, and
  // on F1 to F12 being consecutive.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: return KeyCode::None;
  }
}

void WindowInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      mouse_ = ToScreen(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int index = e.button.button == SDL_BUTTON_LEFT    ? 0
                        : e.button.button == SDL_BUTTON_RIGHT ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
      if (index < 0) break;
      mouse_ = ToScreen(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        buttons_[index].Press();
      else
        buttons_[index].Release();
      break;
    }
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports the opposite sign, so it is turned back; notches add up until the
      // next Poll.
      wheelNotches_ += e.wheel.direction == static_cast<Uint32>(SDL_MOUSEWHEEL_FLIPPED) ? -e.wheel.y : e.wheel.y;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode k = MapKey(e.key.keysym.sym);
      if (k == KeyCode::None) break;
      if (e.type == SDL_KEYDOWN) {
        keysHeld_.insert(k);
        // Kept apart from the held set so that a key pressed and released between two polls still
        // shows as held in one.
        keysPressed_.insert(k);
      } else {
        keysHeld_.erase(k);
      }
      break;
    }
    default:
      break;
  }
}

// fingerDown_ is left alone, so the next Poll still reports the fingers as lifted rather than
// dropping them.
void WindowInput::ReleaseAll() {
  for (Latch& b : buttons_) b = Latch{};
  keysHeld_.clear();
  keysPressed_.clear();
  pinch_.reset();
  wheelNotches_ = 0;
}

void WindowInput::Poll(double time, RawInputState& state) {
  state = RawInputState{};
  state.hasMouse = true;
  state.mouseSensitivity = mouseSensitivity_;
  state.mousePosition = mouse_;
  for (std::size_t i = 0; i < buttons_.size(); ++i) state.mouseButtons[i] = buttons_[i].DownAtPoll();
  const bool left = state.mouseButtons[0], right = state.mouseButtons[1];

  const float height = static_cast<float>(drawableHeight_);
  if (wheelNotches_ != 0) {
    // The pinch is half the distance between the fingers, in pixels: a new one starts from a fifth
    // of the height, 144 at 720, and a running one goes on from its present size. The lower bound
    // of one step keeps the fingers from meeting or crossing.
    const float start = pinch_.value_or(height * 0.2f);
    pinch_ = std::max(height * PINCH_STEP, start + static_cast<float>(wheelNotches_) * PINCH_STEP * height);
    wheelNotches_ = 0;
    lastWheel_ = time;
  } else if (pinch_ && time - lastWheel_ >= PINCH_HOLD) {
    pinch_.reset();
  }

  const glm::vec2 centre = Centre();
  std::array<bool, 2> want{false, false};
  // Fingers that followed the mouse lift where the mouse let go.
  if (followsMouse_) {
    finger_[0] = mouse_;
    finger_[1] = centre * 2.0f - mouse_;
  }
  followsMouse_ = !pinch_ && (left || right);
  if (pinch_) {
    want = {true, true};
    finger_[0] = centre + glm::vec2(*pinch_, 0.0f);
    finger_[1] = centre - glm::vec2(*pinch_, 0.0f);
  } else if (right) {
    want = {true, true};
    finger_[0] = mouse_;
    // The mirror image about the centre: on a 1280 x 720 screen a mouse at (100, 200) puts the
    // second finger at (1180, 520).
    finger_[1] = centre * 2.0f - mouse_;
  } else if (left) {
    want[0] = true;
    finger_[0] = mouse_;
  }
  for (int i = 0; i < 2; ++i) {
    // A lifted finger is reported once more, up, where it was last.
    if (want[i] || fingerDown_[i]) state.contacts.push_back({i, finger_[i], want[i], false});
    fingerDown_[i] = want[i];
  }

  state.keysHeld = keysHeld_;
  state.keysHeld.insert(keysPressed_.begin(), keysPressed_.end());
  keysPressed_.clear();
}

}  // namespace engine
