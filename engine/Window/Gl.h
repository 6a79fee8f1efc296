#pragma once
// What every drawing part of the window back end shares: the GL entry points (GLEW), program
// building with a readable error, a check that logs GL errors once per place, and a guard for
// allocations made inside the display and GL libraries (they keep caches alive to process end,
// which the leak checker of sanitizer builds would otherwise report as ours).
#include <GL/glew.h>

#include <glm/mat4x4.hpp>
#include <string>

namespace engine::gl {

// A linked program from vertex and fragment sources ("#version 330 core" first); 0 with
// `error` saying which stage failed and the driver's log.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// Logs (once per `where`) and clears every pending GL error; true when there was none.
bool CheckErrors(const char* where);

// While alive, allocations are not leak-checked in sanitizer builds (no effect otherwise).
class ForeignAllocations {
 public:
  ForeignAllocations();
  ~ForeignAllocations();
  ForeignAllocations(const ForeignAllocations&) = delete;
  ForeignAllocations& operator=(const ForeignAllocations&) = delete;
};

// An orthographic projection for pixels: (0, 0) bottom left to (width, height) top right.
glm::mat4 PixelProjection(int width, int height);

// The camera matrices of the render area (Camera::GetWorldToCameraMatrix, GetProjectionMatrix:
// left-handed view, z forward, projection into GL's clip space with depth -1..1) are used as
// they are. Mirrored handedness flips triangle winding: front faces are clockwise here.

}  // namespace engine::gl
