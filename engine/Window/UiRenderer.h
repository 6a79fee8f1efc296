#pragma once
// Draws the UI canvases over the scene: every enabled root canvas by sorting order (camera and
// world-space canvases through their cameras), graphics in hierarchy order: images (sprite,
// colour, fill), raw images, texts (glyphs of a TrueType font on the laid-out quads of the
// text area's generator), masks clipping their children, canvas-group alpha. Needs a current
// GL 3.3 context (GlContext).
#include <memory>
#include <string>

namespace engine {

class UiRenderer {
 public:
  struct Stats {
    int canvases = 0;
    int graphics = 0;  // graphics drawn last frame
    int glyphs = 0;
  };

  UiRenderer();
  ~UiRenderer();
  // Loads the font (a .ttf path) and builds programs; false with `error` set on failure.
  bool Init(const std::string& fontPath, std::string& error);
  // Draws every canvas for a screen of width x height pixels into framebuffer 0.
  void Draw(int width, int height);
  const Stats& GetStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
