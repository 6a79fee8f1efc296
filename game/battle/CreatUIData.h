#pragma once
// A pooled UI item on screen for a moment (a floating text or coin) and the pending delayed
// call that gives it back to the pool. A HUD that closes early cancels the call and pushes
// the item back itself.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"

struct CreatUIData {
  engine::Ref<engine::GameObject> target;
  engine::Coroutine coroutine;
};
