/*
 * Forwards most of a component's calls to its game object, the routine scheduler, the invoker or
 * the lifecycle, with a fallback where no game object is attached yet. It also answers the type
 * checks behind component lookups: the templates in the header call IsKind, which consults a
 * per-thread table and tries the real cast only for a pair of classes it has not met. Changes of
 * the enabled flag are stored first and then reported to the lifecycle.
 */
#include "engine/Core/Component.h"

#include <memory>
#include <typeinfo>
#include <cstdint>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Invoker.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Core/TreeChanges.h"
#include "engine/Core/World.h"
#include "engine/Core/RoutineScheduler.h"

namespace engine {

namespace {

// Answers of IsKind by (target class, component class): open addressing on the two type
// addresses, grown to stay at most half full. Lookups run in every component walk.
class KindTable {
 public:
  // Linear probing from the hashed slot, wrapping through the mask. Entries are not removed one by
  // one, so the first empty slot proves the pair unknown; the cast then runs once and its answer
  // is stored. The component must not be null, as typeid reads its dynamic type.
  bool Answer(const std::type_info& target, const Component* c, bool (*cast)(const Component*)) {
    const void* type = &typeid(*c);
    std::size_t i = Hash(&target, type) & (slots_.size() - 1);
    for (;; i = (i + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[i];
      if (s.target == &target && s.type == type) return s.is;
      if (!s.target) break;
    }
    const bool is = cast(c);
    // Keeping half the slots empty is what ends the probe loops. With 256 slots the 129th entry
    // gives 2 * 129 = 258 > 256, so the table doubles first. Put probes again, since growing makes
    // the index found above stale.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Put(Slot{&target, type, is});
    return is;
  }

 private:
  struct Slot {
    const void* target = nullptr;
    const void* type = nullptr;
    bool is = false;
  };

  // The mask keeps only low bits, so the shifts bring higher bits down to where they count.
  static std::size_t Hash(const void* target, const void* type) {
    auto h = reinterpret_cast<std::uintptr_t>(target) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<std::uintptr_t>(type);
    return static_cast<std::size_t>(h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull >> 7;
  }

  void Put(const Slot& slot) {
    std::size_t i = Hash(slot.target, slot.type) & (slots_.size() - 1);
    while (slots_[i].target) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
    ++used_;
  }

  void Grow() {
    // Doubling keeps the size a power of two, which the mask needs. After the swap, old holds the
    // entries and slots_ is empty, so used_ restarts and Put counts them again.
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const Slot& s : old) {
      if (s.target) Put(s);
    }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(256);
  std::size_t used_ = 0;
};

}  // namespace

bool detail::IsKind(const std::type_info& target, const Component* c, bool (*cast)(const Component*)) {
  // Facts about classes, the same in every run; per thread, as the worker may look up too.
  thread_local KindTable known;
  return known.Answer(target, c, cast);
}

Component::Component() = default;

Component::~Component() {
  World& w = World::Get();
  w.Unlist(this);
  w.Forget(this);
}


Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

const std::string& Component::GetName() const {
  return gameObject_ ? gameObject_->GetName() : Object::GetName();
}

void Component::SetName(std::string name) {
  if (gameObject_)
    gameObject_->SetName(std::move(name));
  else
    Object::SetName(std::move(name));
}

const std::string& Component::GetTag() const {
  static const std::string untagged = "Untagged";
  return gameObject_ ? gameObject_->GetTag() : untagged;
}

void Component::SetTag(const std::string& tag) {
  if (gameObject_) gameObject_->SetTag(tag);
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  detail::NoteTreeChange();
  // Told after the flag is set, so callbacks that ask GetEnabled see the new value.
  Lifecycle::ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && gameObject_ && gameObject_->GetActiveInHierarchy() &&
         gameObject_->IsLive();
}

Coroutine Component::StartCoroutine(Routine routine) {
  if (IsDestroyed() || !gameObject_ || !gameObject_->IsLive() || !gameObject_->GetActiveInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + GetName() +
               "' is inactive or destroyed");
    // An empty handle has id 0 and tests false; the routine passed in is dropped without a step.
    return {};
  }
  return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& handle) { RoutineScheduler::Stop(*this, handle); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(*this); }

void Component::SendMessage(std::string_view name, const MethodArg& arg, SendMessageOptions options) {
  if (gameObject_) gameObject_->SendMessage(name, arg, options);
}

// The -1 stands for no repeat: a rate of zero or less runs the method once.
void Component::Invoke(std::string_view name, float seconds) { Invoker::Add(*this, name, seconds, -1); }

void Component::InvokeRepeating(std::string_view name, float seconds, float repeatRate) {
  Invoker::Add(*this, name, seconds, repeatRate);
}

// A null name means every pending invoke of this component, here and in IsInvoking.
void Component::CancelInvoke() { Invoker::Cancel(*this, nullptr); }

void Component::CancelInvoke(std::string_view name) { Invoker::Cancel(*this, &name); }

bool Component::IsInvoking() const { return Invoker::IsInvoking(*this, nullptr); }

bool Component::IsInvoking(std::string_view name) const { return Invoker::IsInvoking(*this, &name); }

}  // namespace engine
