#pragma once
// The developer GUI of the window (Dear ImGui), made only when the setting "developer.enabled"
// is on: a console window with the recent log lines and a filter, and the frame's recorded
// developer GUI (engine/Platform/GUI: labels, boxes, text fields, lines, buttons at their
// rects) drawn over the game. A button clicked here is queued with GUI::ClickNext, so the
// game sees the click on its next frame. F1 (handled by the back end) shows and hides it.
#include <SDL2/SDL_events.h>

#include <memory>
#include <string>

namespace engine {

class GlContext;

class DevGui {
 public:
  // Null with `error` set when ImGui cannot be set up on the context.
  static std::unique_ptr<DevGui> Open(GlContext& context, std::string& error);
  ~DevGui();
  DevGui(const DevGui&) = delete;
  DevGui& operator=(const DevGui&) = delete;

  // Gives the event to ImGui; true when ImGui keeps it for itself (the mouse over one of its
  // windows, the keyboard while typing in one), so the game must not see it.
  bool HandleEvent(const SDL_Event& e);
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsVisible() const { return visible_; }
  // Draws over the framebuffer's current contents (a drawable of width x height pixels).
  void Draw(int width, int height);

 private:
  DevGui() = default;
  void DrawRecorded(int width, int height);
  void DrawConsole();

  bool visible_ = true;
  bool open_ = false;  // ImGui and its back ends were set up
  struct Console;
  std::unique_ptr<Console> console_;
};

}  // namespace engine
