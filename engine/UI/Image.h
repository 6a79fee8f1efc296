#pragma once
// A graphic that shows a sprite: simple, sliced, tiled or filled (a fraction of it shown along
// a direction or around a centre). Headless, the shown state is the sprite, the type and the
// fill amount. Reports the sprite's size as its preferred layout size.
#include "engine/Core/Ref.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/Sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  ILayoutElement* AsLayoutElement() override { return this; }
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Ref<Sprite> sprite;
  // Shown instead of `sprite` while set; not saved.
  Ref<Sprite> overrideSprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;

  template <class V>
  void Visit(V& v) {
    Graphic::Visit(v);
    v("sprite", sprite);
    v("type", type);
    v("preserveAspect", preserveAspect);
    v("fillCenter", fillCenter);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("fillAmount", fillAmount_);
  }

  float GetFillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float v);
  Sprite* GetActiveSprite() const;
  // Sprite pixels per canvas unit (the sprite's pixels per unit over the canvas's reference).
  float GetPixelsPerUnit() const;
  // Makes the rect the sprite's size (anchors collapse to a point); nothing without a sprite.
  void SetNativeSize();

  float GetMinWidth() const override { return 0.0f; }
  float GetPreferredWidth() const override;
  float GetMinHeight() const override { return 0.0f; }
  float GetPreferredHeight() const override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
