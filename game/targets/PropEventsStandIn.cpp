/*
 * Wraps a string-keyed message bus so that senders and listeners of the two prop events agree on
 * one argument list each. Listeners register a handler through the Listen methods and take it back
 * through the matching Unlisten ones. A handler that receives an id list can pass it to Names with
 * its own row id to learn whether it is meant.
 */
#include "game/targets/PropEventsStandIn.h"

#include <algorithm>

#include "game/core/Messenger.h"

const std::string PropEvents::OPEN_ALL_RIGIBODY = "OPEN_ALL_RIGIBODY";
const std::string PropEvents::BOOM_DESTROY = "BOOM_DESTROY";

void PropEvents::BroadcastOpen(const IdList& ids) { Messenger::Broadcast<IdList>(OPEN_ALL_RIGIBODY, ids); }

// Range and power are both floats, so swapping them would still compile; the order here must stay
// that of BoomHandler.
void PropEvents::BroadcastBoom(glm::vec3 centre, float range, float power) {
  Messenger::Broadcast<glm::vec3, float, float>(BOOM_DESTROY, centre, range, power);
}

// With ids {3, 7}, row 7 gives true and row 4 false.
bool PropEvents::Names(const IdList& ids, std::int32_t rowId) {
  return ids.empty() || std::find(ids.begin(), ids.end(), rowId) != ids.end();
}

void PropEvents::ListenOpen(const OpenHandler& handler) {
  Messenger::MarkAsPermanent(OPEN_ALL_RIGIBODY);
  Messenger::AddListener<IdList>(OPEN_ALL_RIGIBODY, handler);
}

// The bus drops an event with its last listener (and all of them at a run's end).
void PropEvents::UnlistenOpen(const OpenHandler& handler) {
  if (Messenger::ListenerCount(OPEN_ALL_RIGIBODY) > 0) Messenger::RemoveListener<IdList>(OPEN_ALL_RIGIBODY, handler);
}

void PropEvents::ListenBoom(const BoomHandler& handler) {
  Messenger::MarkAsPermanent(BOOM_DESTROY);
  Messenger::AddListener<glm::vec3, float, float>(BOOM_DESTROY, handler);
}

void PropEvents::UnlistenBoom(const BoomHandler& handler) {
  if (Messenger::ListenerCount(BOOM_DESTROY) > 0)
    Messenger::RemoveListener<glm::vec3, float, float>(BOOM_DESTROY, handler);
}
