#pragma once
// The game in a desktop window: attached to a started Application, it opens a shown GL
// context (settings "window.width", "window.height", default 1280 x 720), makes the screen the
// game sees the drawable size (again on every resize, so canvas scalers follow), starts the
// scene and UI renderers (the font: setting "window.font") and the audio output, and hooks the
// frame: SDL's events are pumped at the frame's start (before the input poll), the Render hook
// draws the scene, the UI and the developer GUI, swaps and mixes the frame's audio, then waits
// out the rest of the frame time (setting "window.unpaced": as fast as it goes). Closing the
// window quits the application. Without a display (or GL 3.3) Attach logs one warning and the
// run goes on headless; without an audio device one warning and the window runs silent.
// Detach (the destructor) removes the hooks and closes everything before the run shuts down.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/App/WindowHost.h"

namespace engine {

class GlContext;
class WindowInput;

class WindowBackEnd final : public WindowHost {
 public:
  // What the window drew, for the figures line at exit.
  struct Figures {
    std::int64_t frames = 0;  // frames drawn
    double seconds = 0.0;     // wall time from the first drawn frame's start to the last's end
    double sceneMs = 0.0, uiMs = 0.0, totalMs = 0.0;  // summed draw times
  };

  // Null (one warning logged) when no window can be had; the run then stays headless.
  static std::unique_ptr<WindowBackEnd> Attach();
  ~WindowBackEnd() override;
  WindowBackEnd(const WindowBackEnd&) = delete;
  WindowBackEnd& operator=(const WindowBackEnd&) = delete;

  // Makes the window's mouse and keyboard the game's input source (not done while a scripted
  // source drives the game: then the window only shows).
  void UseWindowInput() override;
  const std::shared_ptr<WindowInput>& GetInput() const { return input_; }
  // Puts a mouse event into the window's event queue as the display server would deliver one
  // (motion, or the left button going down or up at a point), taken at the next frame's start.
  // The point is in screen pixels (origin bottom left), rounded to the window's points.
  using MouseEvent = WindowHost::MouseEvent;
  bool PushMouseEvent(MouseEvent kind, float screenX, float screenY) override;
  GlContext& GetContext() const { return *context_; }
  int GetWidth() const override;
  int GetHeight() const override;

  // Draws the held state once more (scene, UI, developer GUI) and writes the framebuffer as a
  // binary PPM; false (logged) when the file cannot be written.
  bool WriteScreenshot(const std::string& path) override;
  // Off: the frames are not drawn (nor the audio mixed); only screenshots draw. For runs that
  // keep a few pictures of a long road.
  void SetFrameDrawing(bool on) override;
  const Figures& GetFigures() const { return figures_; }
  // "window: N frames drawn, F frames per second, draw time per frame: scene S ms, UI U ms,
  // total T ms".
  std::string FiguresLine() const override;

 private:
  WindowBackEnd();
  struct Impl;
  void PumpEvents();
  void Render();
  void Draw(double& sceneMs, double& uiMs);
  void Pace();
  void Resized();

  std::unique_ptr<GlContext> context_;
  std::shared_ptr<WindowInput> input_;
  std::unique_ptr<Impl> impl_;
  Figures figures_;
};

}  // namespace engine
