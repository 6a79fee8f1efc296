#pragma once
// STAND-IN, until the battle view lands with its heart slot: the guide's two reads of the
// battle view, `ShootView::heartPos` (none yet) and `ShootView::DoFlyHeartAni` (a move of the
// object to the slot over the given seconds, then the callback). The battle view's own members
// replace this file at merge.
#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

class ShootView;

namespace guideview {

engine::Transform* heartPos(ShootView* view);
void DoFlyHeartAni(ShootView* view, engine::GameObject* object, engine::Transform* target, float seconds,
                   engine::Action<> callback);

}  // namespace guideview
