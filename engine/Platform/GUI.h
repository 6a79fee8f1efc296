#pragma once
// The immediate-mode developer GUI, recorded: every control drawn in OnGUI is kept as a
// command (kind, text, rect) for the current frame, so tests and a window back end can see
// it; headless nothing is drawn. Buttons return true when a click on their text was queued
// (ClickNext), text fields return their text unchanged unless an edit was queued.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Platform/GUIStyle.h"

namespace engine {

struct GuiCommand {
  std::string kind;  // "Label", "Button", "Box", "TextField", "BeginHorizontal", ...
  std::string text;
  Rect rect;         // zero for layout controls
  int fontSize = 0;  // of the style drawn with; 0 for the default
  Color color = Color::White();
};

class GUI {
 public:
  static void Label(const Rect& r, const std::string& text);
  static void Label(const Rect& r, const std::string& text, const GUIStyle& style);
  static bool Button(const Rect& r, const std::string& text);
  static void Box(const Rect& r, const std::string& text);
  static std::string TextField(const Rect& r, const std::string& text);
  // A screen-space line segment (pixels, origin bottom left), recorded as kind "Line" whose
  // rect runs from (x, y) to (x + width, y + height).
  static void DrawLine(glm::vec2 from, glm::vec2 to, const Color& color);

  // --- recording --------------------------------------------------------------------------
  // Commands since the frame began (cleared at each frame's start).
  static const std::vector<GuiCommand>& Commands();
  static bool Drew(const std::string& kind, const std::string& text);
  // The next Button (either kind) with this text reports a click, once.
  static void ClickNext(const std::string& buttonText);
  // The next TextField showing `current` returns `edited`, once.
  static void EditNext(const std::string& current, const std::string& edited);
  static void BeginFrame();
  // Internal: records a command; returns a queued click for buttons.
  static void Record(const std::string& kind, const std::string& text, const Rect& r = {}, int fontSize = 0,
                     const Color& color = Color::White());
  static bool TakeClick(const std::string& text);
  static std::string TakeEdit(const std::string& text);
};

}  // namespace engine
