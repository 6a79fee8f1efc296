/*
 * Works out which sprite is shown and how large it wants to be in canvas units. The native size
 * and both preferred sizes divide sprite pixels by the same ratio, so they follow the override
 * sprite and the canvas together.
 */
#include "engine/UI/Image.h"

#include <algorithm>

#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float v) { fillAmount_ = std::clamp(v, 0.0f, 1.0f); }

Sprite* Image::GetActiveSprite() const {
  if (Sprite* o = overrideSprite.Get()) return o;
  return sprite.Get();
}

float Image::GetPixelsPerUnit() const {
  Sprite* s = GetActiveSprite();
  float spritePpu = s ? s->pixelsPerUnit : 100.0f;
  float reference = 100.0f;
  if (Canvas* c = GetCanvas()) reference = c->referencePixelsPerUnit;
  // A sprite at 200 pixels per unit against a reference of 100 gives 2, so 64 sprite pixels
  // measure 32 canvas units.
  return reference > 0.0f ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize() {
  Sprite* s = GetActiveSprite();
  RectTransform* rt = GetRectTransform();
  if (!s || !rt) return;
  float ppu = GetPixelsPerUnit();
  rt->SetAnchorMax(rt->GetAnchorMin());
  rt->SetSizeDelta(glm::vec2(s->rect.width, s->rect.height) / ppu);
}

float Image::GetPreferredWidth() const {
  Sprite* s = GetActiveSprite();
  if (!s) return 0.0f;
  // Stretchable types ask only for room for their left and right borders.
  if (type == Type::Sliced || type == Type::Tiled) return (s->border.x + s->border.z) / GetPixelsPerUnit();
  return s->rect.width / GetPixelsPerUnit();
}

float Image::GetPreferredHeight() const {
  Sprite* s = GetActiveSprite();
  if (!s) return 0.0f;
  if (type == Type::Sliced || type == Type::Tiled) return (s->border.y + s->border.w) / GetPixelsPerUnit();
  return s->rect.height / GetPixelsPerUnit();
}

}  // namespace engine
