#pragma once
// An SDL window with an OpenGL 3.3 core context (depth and stencil buffers), made current on
// the calling thread. The window back end opens a shown one; tests and tools open a hidden one
// and draw into its default framebuffer. Needs a display (DISPLAY under X11).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class GlContext {
 public:
  // Null with `error` set when video, the window or the context cannot be had (no display,
  // no GL 3.3). A context is open at most once per process at a time.
  static std::unique_ptr<GlContext> Open(int width, int height, bool shown, const std::string& title,
                                         std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* GetWindow() const { return window_; }
  void* GetNativeContext() const { return context_; }
  // The drawable size in pixels (follows resizes).
  int GetWidth() const;
  int GetHeight() const;
  void Swap();
  // The default framebuffer's pixels, RGBA, rows from the top (as an image file stores them).
  std::vector<std::uint8_t> ReadPixels() const;
  // Writes ReadPixels as a binary PPM (P6); false (logged) when the file cannot be written.
  bool WriteScreenshot(const std::string& path) const;

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
