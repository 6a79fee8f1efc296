#pragma once
// STAND-IN for the props' event helper built beside the breakable props: the two event-bus
// events through which physics props open and blast each other, with their one signature each.
// - "OPEN_ALL_RIGIBODY" (list of target row ids): every listening prop whose row id is in the
//   list opens; the empty list (the "null" list) opens every listening prop.
// - "BOOM_DESTROY" (centre, range, power): a prop exploded.
// Listeners mark their event permanent before adding themselves.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Core/Action.h"

class PropEvents {
 public:
  using IdList = std::vector<std::int32_t>;
  using OpenHandler = engine::Action<IdList>;
  using BoomHandler = engine::Action<glm::vec3, float, float>;

  static const std::string OPEN_ALL_RIGIBODY;
  static const std::string BOOM_DESTROY;

  static void BroadcastOpen(const IdList& ids);
  static void BroadcastOpenAll() { BroadcastOpen({}); }
  static void BroadcastBoom(glm::vec3 centre, float range, float power);
  // An empty list names every prop.
  static bool Names(const IdList& ids, std::int32_t rowId);

  static void ListenOpen(const OpenHandler& handler);
  static void UnlistenOpen(const OpenHandler& handler);
  static void ListenBoom(const BoomHandler& handler);
  static void UnlistenBoom(const BoomHandler& handler);
};
