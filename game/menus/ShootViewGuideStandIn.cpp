/*
 * Serves the guide's heart flight without using the view passed in: heartPos gives null, and the
 * flight is a plain move tween.
 */
#include "game/menus/ShootViewGuideStandIn.h"

#include "engine/Tween/Tween.h"

namespace guideview {

engine::Transform* heartPos(ShootView*) { return nullptr; }

void DoFlyHeartAni(ShootView*, engine::GameObject* object, engine::Transform* target, float seconds,
                   engine::Action<> callback) {
  // The null from heartPos leads here; the callback still runs, so a caller waiting for it can go
  // on.
  if (!object || !target) {
    if (callback) callback();
    return;
  }
  engine::Tween::Move(object->GetTransform(), target->GetPosition(), seconds)->OnComplete(std::move(callback));
}

}  // namespace guideview
