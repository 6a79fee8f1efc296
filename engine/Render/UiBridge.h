#pragma once
// Connects the UI area to this one without the UI knowing cameras: installs the camera
// functions of CanvasCameraBridge (ray through a screen point, world to screen, the main
// camera) and the handler through which alpha curves of animation clips reach UI graphics.
// Installed when a run starts and removed when it ends (the area table).
namespace engine {

class UiBridge {
 public:
  static void Install();
  static void Uninstall();
};

}  // namespace engine
