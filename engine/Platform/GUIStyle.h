#pragma once
// How a developer GUI control is drawn; only the font size and the text colour are kept (font
// size 0: the skin's default).
#include "engine/Core/Math.h"

namespace engine {

struct GUIStyle {
  int fontSize = 0;
  Color textColor = Color::White();
};

}  // namespace engine
