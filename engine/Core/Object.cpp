/*
 * Gives each object its control block and id, and clears the block's pointers as the object is
 * destroyed and freed.
 */
#include "engine/Core/Object.h"

#include <atomic>

#include "engine/Core/TreeChanges.h"

namespace engine {
namespace {
std::atomic<std::int64_t> gNextInstanceId{1};
}

Object::Object() : control_(std::make_shared<detail::ObjectControl>()) {
  control_->object = this;
  control_->memory = this;
  control_->instanceId = gNextInstanceId.fetch_add(1, std::memory_order_relaxed);
}

void Object::RestartInstanceIds() { gNextInstanceId.store(1, std::memory_order_relaxed); }

Object::~Object() {
  detail::NoteHostLoss();
  // Repeated here for an object deleted without MarkDestroyed; handles may keep the block itself
  // alive.
  control_->object = nullptr;
  control_->memory = nullptr;
}

void Object::MarkDestroyed() {
  destroyed_ = true;
  control_->object = nullptr;
  detail::NoteHostLoss();
  detail::NoteTreeChange();
}

}  // namespace engine
