#pragma once
// A named region of a texture: its rect in texture pixels, its pivot (fraction of the rect),
// border (left, bottom, right, top pixels, for sliced images) and pixels per world unit.
// Owned by its atlas, or by the resource cache when loaded on its own.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/Core/Math.h"
#include "engine/Core/Object.h"

namespace engine {

class SpriteAtlas;

class Sprite : public Object {
 public:
  Rect rect;
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 border{0.0f};
  float pixelsPerUnit = 100.0f;
  std::string texture;
  // The atlas holding it (null for a loose sprite); valid while the atlas lives.
  const SpriteAtlas* atlas = nullptr;
};

}  // namespace engine
