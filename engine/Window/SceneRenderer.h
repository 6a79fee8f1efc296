#pragma once
// Draws the 3D scene as the render area holds it: every enabled camera on an active object,
// by depth, into its target texture or the screen's framebuffer (viewport rect, clear flags,
// culling mask), with the mesh renderers' primitive shapes in their materials' colours and
// textures, the lights and ambient of RenderSettings, the projected shadows of projectors, and
// particles as camera-facing sprites. Needs a current GL 3.3 context (GlContext).
#include <memory>
#include <string>

namespace engine {

class SceneRenderer {
 public:
  struct Stats {
    int cameras = 0;     // cameras drawn last frame
    int drawCalls = 0;   // draw calls issued last frame
  };

  SceneRenderer();
  ~SceneRenderer();
  // Builds programs and shape meshes; false with `error` set when the driver refuses them.
  bool Init(std::string& error);
  // Draws every camera for a screen of width x height pixels into framebuffer 0 (and the
  // render textures cameras target).
  void Draw(int width, int height);
  const Stats& GetStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
