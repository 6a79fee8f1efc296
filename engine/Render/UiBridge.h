#pragma once
// Connects the UI area to this one without the UI knowing cameras: installs the camera
// functions of CanvasCameraBridge (ray through a screen point, world to screen, the main
// camera) the first time a camera is enabled. Alpha curves of animation clips reach UI
// graphics through a handler registered at start-up.
namespace engine {

class UiBridge {
 public:
  // Idempotent; called by Camera::OnEnable.
  static void Install();
};

}  // namespace engine
