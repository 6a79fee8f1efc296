#pragma once
// The two event-bus events through which physics props open and blast each other (entries of
// game/core/Events.h, which fixes their signatures):
// - "OPEN_ALL_RIGIBODY" (list of target row ids): every listening prop whose row id is in the
//   list opens; an empty list (the "null" list) opens every listening prop.
// - "BOOM_DESTROY" (centre, range, power): a prop exploded; props nearer than the range are
//   destroyed or pushed.
// Listeners mark their event permanent before adding themselves (scene loads keep them) and
// run in the order they registered; a broadcast from inside a listener runs to its end first.
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Core/Action.h"

class PropEvents {
 public:
  using IdList = std::vector<std::int32_t>;
  using OpenHandler = engine::Action<IdList>;
  using BoomHandler = engine::Action<glm::vec3, float, float>;

  // A null list is sent as the empty list.
  static void BroadcastOpen(const IdList& ids);
  static void BroadcastOpenAll() { BroadcastOpen({}); }
  static void BroadcastBoom(glm::vec3 centre, float range, float power);

  // The listener's own test: an empty list names every prop.
  static bool Names(const IdList& ids, std::int32_t rowId);

  static void ListenOpen(const OpenHandler& handler);
  static void UnlistenOpen(const OpenHandler& handler);
  static void ListenBoom(const BoomHandler& handler);
  static void UnlistenBoom(const BoomHandler& handler);
};
