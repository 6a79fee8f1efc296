#pragma once
// The desktop window as the application sees it. The window back end (engine/Window: SDL2,
// OpenGL, SDL2_ttf, Dear ImGui) is built as a module beside the executable and loaded only
// when a run asks for a window, so a headless run never loads the display libraries.
// `WindowHost::Attach` finds the back end (linked into this program, else the module
// "libboltmere_window.so" in the executable's folder), and attaches it to the started run;
// null, with one warning, when there is no module or no display: the run stays headless.
#include <memory>
#include <string>

namespace engine {

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // A started run's window; null (one warning logged) when no window can be had.
  static std::unique_ptr<WindowHost> Attach();
  // The module's file name, looked for in the executable's folder.
  static constexpr const char* MODULE_FILE = "libboltmere_window.so";

  // Makes the window's mouse and keyboard the game's input source.
  virtual void UseWindowInput() = 0;
  // Puts a mouse event into the window's event queue as the display server would deliver one
  // (motion, or the left button going down or up at a point), taken at the next frame's start.
  // The point is in screen pixels (origin bottom left), rounded to the window's points.
  enum class MouseEvent { Motion, LeftDown, LeftUp };
  virtual bool PushMouseEvent(MouseEvent kind, float screenX, float screenY) = 0;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // Draws the held state once more and writes the framebuffer as a binary PPM; false (logged)
  // when the file cannot be written.
  virtual bool WriteScreenshot(const std::string& path) = 0;
  // Off: the frames are not drawn (nor the audio mixed); only screenshots draw.
  virtual void SetFrameDrawing(bool on) = 0;
  // "window: N frames drawn, F frames per second, draw time per frame: ...".
  virtual std::string FiguresLine() const = 0;
};

}  // namespace engine

// The back end's entry point, defined by engine/Window (in the module, or in a program that
// links the back end itself): attaches a window to the started run, or gives null.
extern "C" engine::WindowHost* boltmere_window_attach();
