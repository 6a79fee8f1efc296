/*
 * Floats a currency amount over a hit position and then returns the item to its pool. SetItemInfo
 * fills in icon and amount, PalyFloatAni holds the text on the projected point while its clip
 * plays, Rise lifts it, and BackToPool recycles it. Each stage starts the next from its tween's
 * completion, and all share tween_.
 */
#include "game/shooting/TextItem.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/core/kelvo/ObjectPool.h"
#include "game/shooting/HudLookups.h"

BOLTMERE_REGISTER_COMPONENT(TextItem, "TextItem")

namespace {
constexpr float FOLLOW_TICKS = 50.0f;  // the follow tween's value only ticks the placement
constexpr float RISE_END = 8.0f;       // added to y on each step, growing linearly
constexpr float RISE_SECONDS = 0.4f;
constexpr std::int32_t DOLLAR = 1, DIAMOND = 2;
}  // namespace

void TextItem::OnDestroy() {
  if (tween_) tween_->Kill();
}

engine::Transform* TextItem::Rect() const { return rect ? rect.Get() : GetTransform(); }

// Centre-origin position: at width 1280 a viewport x of 0.75 gives 320. Without a camera the
// result is the centre.
glm::vec3 TextItem::Projected() const {
  const engine::Camera* camera = mCamera.Get();
  const glm::vec3 v = camera ? camera->WorldToViewportPoint(hitPos) : glm::vec3(0.5f, 0.5f, 0.0f);
  return {(v.x - 0.5f) * width, (v.y - 0.5f) * Height, 0.0f};
}

void TextItem::SetItemInfo(const Currency& currency) {
  type = currency.type;
  if (engine::Image* img = currencyImg.Get()) {
    // Any other type keeps the sprite already set.
    if (currency.type == DOLLAR) img->sprite = dollar.Get();
    if (currency.type == DIAMOND) img->sprite = diamond.Get();
    img->SetNativeSize();
  }
  hud::SetText(currencyVaule.Get(), std::to_string(currency.value));
}

void TextItem::PalyFloatAni() {
  hud::SetActive(GetGameObject(), true);
  const float length = hud::PlayClip(ani.Get(), FloatTextAni);
  if (tween_) tween_->Kill();
  engine::Ref<TextItem> self(this);
  auto follow = [self](float) {
    if (TextItem* word = self.Get()) word->Rect()->SetLocalPosition(word->Projected());
  };
  // Places the text at once, before the tween's first step.
  follow(0.0f);
  tween_ = engine::Tween::Float(0.0f, FOLLOW_TICKS, length, follow);
  tween_->SetTarget(this);
  tween_->OnComplete(engine::Action<>(this, &TextItem::Rise));
}

void TextItem::Rise() {
  engine::Ref<TextItem> self(this);
  auto rise = [self](float value) {
    TextItem* word = self.Get();
    if (!word) return;
    engine::Transform* t = word->Rect();
    const glm::vec3 p = t->GetLocalPosition();
    // The value is added to the current y, so steps of 2, 4 and 8 lift it by 14 in total, while x
    // keeps following the hit position.
    t->SetLocalPosition({word->Projected().x, p.y + value, p.z});
  };
  tween_ = engine::Tween::Float(0.0f, RISE_END, RISE_SECONDS, rise);
  tween_->SetEase(engine::Ease::Linear);
  tween_->SetTarget(this);
  tween_->OnComplete(engine::Action<>(this, &TextItem::BackToPool));
}

void TextItem::BackToPool() {
  tween_.reset();
  // The type stored by SetItemInfo selects the pool.
  kelvo::ObjectPool::GetInstance().RecycleObj(type, this);
}
