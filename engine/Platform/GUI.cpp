/*
 * Stores the controls drawn as commands and keeps two queues of pending input, clicks and edits,
 * matched by text. Button and TextField record themselves first and then take a matching entry
 * from their queue. BeginFrame clears only the commands, so queued input waits across frames until
 * a matching control is drawn or a new run starts.
 */
#include "engine/Platform/GUI.h"

#include <algorithm>

#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
struct State {
  std::vector<GuiCommand> commands;
  std::vector<std::string> clicks;
  std::vector<std::pair<std::string, std::string>> edits;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

// Each run starts with no recorded GUI; the frame's first step clears the last frame's.
void areas::GuiStart() { S() = State{}; }

void GUI::BeginFrame() { S().commands.clear(); }

void GUI::Record(const std::string& kind, const std::string& text, const Rect& r, int fontSize,
                 const Color& color) {
  S().commands.push_back({kind, text, r, fontSize, color});
}

bool GUI::TakeClick(const std::string& text) {
  // Erases just the oldest match, so two clicks queued for one text are reported by two separate
  // calls.
  auto& c = S().clicks;
  auto it = std::find(c.begin(), c.end(), text);
  if (it == c.end()) return false;
  c.erase(it);
  return true;
}

std::string GUI::TakeEdit(const std::string& text) {
  auto& e = S().edits;
  for (auto it = e.begin(); it != e.end(); ++it) {
    if (it->first == text) {
      // Copied before the erase, which destroys the pair it comes from.
      std::string edited = it->second;
      e.erase(it);
      return edited;
    }
  }
  return text;
}

void GUI::Label(const Rect& r, const std::string& text) { Record("Label", text, r); }
void GUI::Label(const Rect& r, const std::string& text, const GUIStyle& style) {
  Record("Label", text, r, style.fontSize, style.textColor);
}
bool GUI::Button(const Rect& r, const std::string& text) {
  Record("Button", text, r);
  return TakeClick(text);
}
void GUI::Box(const Rect& r, const std::string& text) { Record("Box", text, r); }
std::string GUI::TextField(const Rect& r, const std::string& text) {
  Record("TextField", text, r);
  return TakeEdit(text);
}

void GUI::DrawLine(glm::vec2 from, glm::vec2 to, const Color& color) {
  // The size is signed: from (10, 5) to (4, 9) gives width -6 and height 4, which keeps the
  // direction of the line.
  Record("Line", {}, Rect(from.x, from.y, to.x - from.x, to.y - from.y), 0, color);
}

// This is the live list: a later Record or BeginFrame can invalidate iterators and element
// references taken from it.
const std::vector<GuiCommand>& GUI::Commands() { return S().commands; }

bool GUI::Drew(const std::string& kind, const std::string& text) {
  for (const auto& c : S().commands) {
    if (c.kind == kind && c.text == text) return true;
  }
  return false;
}

void GUI::ClickNext(const std::string& buttonText) { S().clicks.push_back(buttonText); }
void GUI::EditNext(const std::string& current, const std::string& edited) {
  S().edits.emplace_back(current, edited);
}

}  // namespace engine
