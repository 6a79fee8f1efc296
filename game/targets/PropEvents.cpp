/*
 * Wraps the message bus for the two prop events, so that senders and listeners share one set of
 * signatures. An open list goes out to all listeners unfiltered, and each one uses Names to decide
 * whether it is meant.
 */
#include "game/targets/PropEvents.h"

#include <algorithm>

#include "game/core/Messenger.h"

void PropEvents::BroadcastOpen(const IdList& ids) { Messenger::Send<Events::OpenAllRigibody>(ids); }

void PropEvents::BroadcastBoom(glm::vec3 centre, float range, float power) {
  Messenger::Send<Events::BoomDestroy>(centre, range, power);
}

bool PropEvents::Names(const IdList& ids, std::int32_t rowId) {
  // With the list {3, 7}, row 7 is named and row 5 is not; with an empty list both are.
  return ids.empty() || std::find(ids.begin(), ids.end(), rowId) != ids.end();
}

void PropEvents::ListenOpen(const OpenHandler& handler) {
  Messenger::MarkAsPermanent<Events::OpenAllRigibody>();
  Messenger::AddListener<Events::OpenAllRigibody>(handler);
}

// The bus drops an event with its last listener: removing from a dropped event is no error here.
void PropEvents::UnlistenOpen(const OpenHandler& handler) {
  if (Messenger::ListenerCount<Events::OpenAllRigibody>() > 0)
    Messenger::RemoveListener<Events::OpenAllRigibody>(handler);
}

void PropEvents::ListenBoom(const BoomHandler& handler) {
  Messenger::MarkAsPermanent<Events::BoomDestroy>();
  Messenger::AddListener<Events::BoomDestroy>(handler);
}

void PropEvents::UnlistenBoom(const BoomHandler& handler) {
  if (Messenger::ListenerCount<Events::BoomDestroy>() > 0)
    Messenger::RemoveListener<Events::BoomDestroy>(handler);
}
