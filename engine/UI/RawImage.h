#pragma once
// A graphic that shows a whole texture (by name, e.g. a render target) through a UV rect.
#include <string>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  // Resource path or name of the texture shown; empty shows nothing.
  std::string texture;
  // A texture object from the render area (a render texture, say); wins over `texture`.
  Ref<Object> textureObject;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  template <class V>
  void Visit(V& v) {
    Graphic::Visit(v);
    v("texture", texture);
    v("uvRect", uvRect);
  }
};

}  // namespace engine
