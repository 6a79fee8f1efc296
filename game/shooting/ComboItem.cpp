/*
 * Keeps a floating tip over a world point by projecting that point through the camera on each
 * tween tick. A combo tip chains from the follow into Rise and then BackToFreeList, while an
 * energy tip ends with the follow. Both phases share tween_, so a restart or OnDestroy kills
 * whichever is running.
 */
#include "game/shooting/ComboItem.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/shooting/BattleWidgets.h"

BOLTMERE_REGISTER_COMPONENT(ComboItem, "ComboItem")
BOLTMERE_REGISTER_COMPONENT(EnergonItem, "EnergonItem")

namespace {
constexpr glm::vec3 ABOVE_HIT{0.0f, 1.0f, 0.0f};
constexpr float FOLLOW_TICKS = 50.0f;  // the follow tween's value only ticks the placement
constexpr float RISE_END = 8.0f;       // added to y on each step, growing linearly
constexpr float RISE_SECONDS = 0.4f;
}  // namespace

void FloatingTipItem::OnDestroy() {
  if (tween_) tween_->Kill();
}

engine::Transform* FloatingTipItem::Rect() const { return rect ? rect.Get() : GetTransform(); }

glm::vec3 FloatingTipItem::Viewport() const {
  const engine::Camera* camera = mCamera.Get();
  return camera ? camera->WorldToViewportPoint(followed_) : glm::vec3(0.5f, 0.5f, 0.0f);
}

void FloatingTipItem::FollowDuringClip(glm::vec3 hitPos, engine::Action<> then) {
  followed_ = hitPos + ABOVE_HIT;
  if (!GetGameObject()->GetActiveSelf()) GetGameObject()->SetActive(true);
  // Stays 0 without an animation or the clip, which leaves the follow tween no duration.
  float clipLength = 0.0f;
  if (engine::Animation* a = ani.Get()) {
    if (engine::AnimationState* st = a->GetState(ComboTipsAni)) clipLength = st->GetLength();
    a->Play(ComboTipsAni);
  }
  if (tween_) tween_->Kill();
  engine::Ref<FloatingTipItem> self(this);
  auto place = [self](float) {
    FloatingTipItem* tip = self.Get();
    if (!tip) return;
    const glm::vec3 v = tip->Viewport();
    // Viewport 0.5 is the centre of the area: v.x = 0.75 with a width of 1000 gives x = 250.
    tip->Rect()->SetLocalPosition({(v.x - 0.5f) * tip->width, (v.y - 0.5f) * tip->Height, 0.0f});
  };
  // Placed at once, so the tip does not first appear where its last use left it.
  place(0.0f);
  tween_ = engine::Tween::Float(0.0f, FOLLOW_TICKS, clipLength, place);
  tween_->SetTarget(this);
  if (then) tween_->OnComplete(std::move(then));
}

void ComboItem::PalyFloatAni(glm::vec3 hitPos) {
  FollowDuringClip(hitPos, engine::Action<>(this, &ComboItem::Rise));
}

void ComboItem::Rise() {
  engine::Ref<ComboItem> self(this);
  auto rise = [self](float value) {
    ComboItem* tip = self.Get();
    if (!tip) return;
    engine::Transform* t = tip->Rect();
    const glm::vec3 p = t->GetLocalPosition();
    // Each value is added to the y the previous step left, so values of 2 and 4 lift the tip by 6
    // in all; x still follows the projected point.
    t->SetLocalPosition({(tip->Viewport().x - 0.5f) * tip->width, p.y + value, p.z});
  };
  tween_ = engine::Tween::Float(0.0f, RISE_END, RISE_SECONDS, rise);
  tween_->SetEase(engine::Ease::Linear);
  tween_->SetTarget(this);
  tween_->OnComplete(engine::Action<>(this, &ComboItem::BackToFreeList));
}

void ComboItem::BackToFreeList() {
  GetGameObject()->SetActive(false);
  // The tip is hidden before it is listed, and FollowDuringClip activates it again on reuse.
  if (FightFloatingWordContrl* owner = floatContrl.Get()) owner->comboItemList.emplace_back(this);
}

void EnergonItem::PalyFloatAni(glm::vec3 hitPos) { FollowDuringClip(hitPos, {}); }
