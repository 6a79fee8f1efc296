#pragma once
// Base of everything drawn on a canvas: a colour, whether it takes UI ray casts, and a
// material. Nothing is drawn headless; the state a renderer would show is kept and queryable
// (the shown colour includes cross-fades and canvas-group alpha). A plain Graphic draws
// nothing and still takes ray casts (an invisible hit area).
#include <glm/vec2.hpp>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Resource path of a material; empty for the default UI material.
  std::string material;

  template <class V>
  void Visit(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("material", material);
  }

  RectTransform* GetRectTransform() const;
  // The nearest enabled canvas at or above this object.
  Canvas* GetCanvas() const;

  // Headless cross-fades land at once (the duration is recorded only).
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  float GetCrossFadeAlpha() const { return crossFade_.a; }
  Color GetCrossFadeColor() const { return crossFade_; }
  // Colour times cross-fade times the alpha of the canvas groups above.
  Color GetShownColor() const;

  // True when the screen point hits this graphic as far as the filters up the hierarchy are
  // concerned (canvas groups, masks); the rect test is the raycaster's.
  virtual bool Raycast(glm::vec2 screenPoint, Component* eventCamera) const;

  // Layout and mesh are rebuilt by the frame's layout pass; kept for callers that mark them.
  void SetAllDirty() {}
  void SetLayoutDirty() {}
  void SetVerticesDirty() {}

 private:
  Color crossFade_ = Color::White();
};

}  // namespace engine
