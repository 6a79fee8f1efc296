#pragma once
// The GL copies of the render area's textures, shared by the scene and UI renderers: a white
// texture for textures without pixels, for every render texture a colour texture with a
// framebuffer (and a depth-stencil buffer when it asks for depth) that cameras targeting it
// draw into, and for textures with pixels (pictures) an uploaded copy with mipmaps. Sprites
// name their sheet: the picture at resource path "Textures/<name>" (loaded, uploaded and
// dropped from the resource cache on first use; a sheet that cannot be loaded is logged once
// and draws white). Entries are keyed by instance id (sheets by name) and made on first use;
// they live until the renderers close (Clear) or a render texture's size changes. Needs a
// current GL context.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Window/Gl.h"

namespace engine {

class Texture;
class RenderTexture;

class GpuTextures {
 public:
  // A 1 x 1 white texture.
  static GLuint White();
  // A sprite sheet by name: its texture (White() when it has none) and its size in pixels
  // (0 x 0 without a picture).
  struct Sheet {
    GLuint texture = 0;
    int width = 0, height = 0;
  };
  static const Sheet& SpriteSheet(const std::string& name);
  // The texture to sample for `t`: a render texture's colour texture, else White().
  static GLuint Sample(const Texture* t);
  // The framebuffer that draws into `rt` (made or remade for its current size); 0 for null.
  static GLuint Framebuffer(const RenderTexture* rt);
  // Deletes every GL object made here (when the context closes).
  static void Clear();

 private:
  struct Target {
    GLuint framebuffer = 0, color = 0, depthStencil = 0;
    int width = 0, height = 0;
  };
  static Target& TargetFor(const RenderTexture* rt);
  static GLuint Upload(const Texture& t);
  static inline GLuint white_ = 0;
  static inline std::unordered_map<std::int64_t, Target> targets_;
  static inline std::unordered_map<std::int64_t, GLuint> pictures_;
  static inline std::unordered_map<std::string, Sheet> sheets_;
};

}  // namespace engine
