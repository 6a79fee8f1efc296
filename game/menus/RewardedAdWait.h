#pragma once
// The wait for a rewarded ad that the countdown settlement and the revive panel share: the
// loading face turns (-36000 degrees in 100 s) and a watchdog on the owner cancels the ad after
// `seconds` of game time and calls `onGiveUp`. Main thread only.
#include <functional>
#include <glm/vec3.hpp>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Coroutine.h"
#include "engine/Tween/Tween.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/core/kelvo/Game.h"

namespace adwait {

// Starts the spin and the watchdog (its handle into `watchdog`); the ad facade when it can show
// the ad, else null (only the watchdog runs).
inline kelvo::AdManager* Begin(engine::Component* owner, engine::Transform* spinning, float seconds,
                               engine::Coroutine& watchdog, std::function<void()> onGiveUp) {
  if (spinning) engine::Tween::LocalRotate(spinning, glm::vec3(0.0f, 0.0f, -36000.0f), 100.0f);
  engine::Coroutine* handle = &watchdog;
  engine::Action<> giveUp(owner, [handle, onGiveUp] {
    *handle = {};
    if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
    if (onGiveUp) onGiveUp();
  });
  watchdog = kelvo::Game::DelayedCall(giveUp, seconds, owner);
  kelvo::AdManager* ads = kelvo::AdManager::instance();
  return ads && kelvo::AdManager::IsInitialized() ? ads : nullptr;
}

}  // namespace adwait
