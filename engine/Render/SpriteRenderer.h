#pragma once
// Draws a sprite as a coloured quad of `size` world units (pivot at the centre); its colour's
// alpha is what alpha curves of animation clips drive.
#include <glm/vec2.hpp>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  RendererKind GetKind() const override { return RendererKind::Sprite; }

  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  glm::vec2 size{1, 1};
  Ref<Sprite> sprite;  // the sprite drawn; held, not drawn headless

  template <class V>
  void Visit(V& v) {
    VisitRenderer(v);
    v("flipX", flipX);
    v("flipY", flipY);
    v("size", size);
    v("sprite", sprite);
  }

 protected:
  Bounds LocalBounds(bool& world) const override;
};

}  // namespace engine
