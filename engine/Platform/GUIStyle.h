#pragma once
// How a developer GUI control is drawn; only the font size is kept (0: the skin's default).
namespace engine {

struct GUIStyle {
  int fontSize = 0;
};

}  // namespace engine
