#pragma once
// An invisible hit area: a graphic that draws nothing (no mesh, material and vertex changes
// ignored) but still takes UI ray casts, so a transparent region of a panel catches touches.
#include "engine/UI/Graphic.h"

namespace Vanto {

class NoDrawingRayCast : public engine::Graphic {
 public:
  template <class V>
  void Visit(V& v) {
    engine::Graphic::Visit(v);
  }
  // The mesh it hands the canvas: always empty.
  int GetVertexCount() const { return 0; }
  void SetMaterialDirty() {}
  void SetVerticesDirty() {}
};

}  // namespace Vanto
