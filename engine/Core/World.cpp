#include "engine/Core/World.h"

#include <algorithm>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

namespace engine {

World& World::Get() {
  static World world;
  return world;
}

void World::List(Component* c) {
  auto& s = c->EngineState();
  if (s.frameSlot >= 0) return;
  s.frameSlot = static_cast<int>(listed_.size());
  listed_.push_back(c);
}

void World::Unlist(Component* c) {
  auto& s = c->EngineState();
  if (s.frameSlot < 0) return;
  listed_[static_cast<std::size_t>(s.frameSlot)] = nullptr;
  s.frameSlot = -1;
  dirty_ = true;
  if (walking_ == 0) Compact();
}

void World::Compact() {
  if (walking_ > 0 || !dirty_) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < listed_.size(); ++i) {
    if (Component* c = listed_[i]) {
      c->EngineState().frameSlot = static_cast<int>(out);
      listed_[out++] = c;
    }
  }
  listed_.resize(out);
  dirty_ = false;
}

void World::QueueStart(Component* c) {
  auto& s = c->EngineState();
  if (s.started || s.startQueued) return;
  s.startQueued = true;
  startQueue_.emplace_back(c);
}

void World::RunStarts() {
  // Components enabled by a Start get theirs in the same pass, so that every component
  // has started before its first Update. Bounded against endless chains of new objects.
  for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      auto& s = c->EngineState();
      s.startQueued = false;
      if (s.started || !s.enabledDelivered) continue;  // queued again at its next OnEnable
      s.started = true;
      Guard(c, "Start", [c] { c->Start(); });
    }
  }
}

void World::Forget(Component* c) {
  for (auto& p : calling_) {
    if (p == c) p = nullptr;
  }
}

void World::LogFailure(Component* c, const char* callback, const char* what) {
  std::string msg = "Exception in ";
  if (c) {
    msg += c->GetTypeName();
    msg += ".";
    msg += callback;
    msg += " on '";
    msg += c->GetGameObject() ? c->GetGameObject()->GetName() : std::string();
    msg += "'";
  } else {
    msg += callback;
    msg += " of a component destroyed during the call";
  }
  msg += ": ";
  msg += what;
  Log::Exception(msg);
}

void World::Reset() {
  for (Component* c : listed_) {
    if (c) c->EngineState().frameSlot = -1;
  }
  listed_.clear();
  dirty_ = false;
  walking_ = 0;
  startQueue_.clear();
  calling_.clear();
}

}  // namespace engine
