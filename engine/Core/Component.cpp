#include "engine/Core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Core/Invoker.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Reflect/TypeInfo.h"
#include "engine/Routine/RoutineScheduler.h"

namespace engine {

bool detail::IsKind(const std::type_info& target, const Component* c, bool (*cast)(const Component*)) {
  struct PairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& k) const noexcept {
      return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
    }
  };
  // Facts about classes, the same in every run; per thread, as the worker may look up too.
  thread_local std::unordered_map<std::pair<const void*, const void*>, bool, PairHash> known;
  const std::pair<const void*, const void*> key(&target, &typeid(*c));
  auto it = known.find(key);
  if (it == known.end()) it = known.emplace(key, cast(c)).first;
  return it->second;
}

Component::Component() = default;

Component::~Component() {
  World& w = World::Get();
  w.Unlist(this);
  w.Forget(this);
}

std::string Component::GetTypeName() const {
  if (const TypeInfo* info = GetTypeInfo()) return info->name;
  const char* raw = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : raw;
  // Engine types read better without the namespace.
  if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
  return name;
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
    return {};
  }
  return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& handle) { RoutineScheduler::Stop(*this, handle); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(*this); }

void Component::SendMessage(std::string_view name, const MethodArg& arg, SendMessageOptions options) {
  if (gameObject_) gameObject_->SendMessage(name, arg, options);
}

void Component::Invoke(std::string_view name, float seconds) { Invoker::Add(*this, name, seconds, -1); }

void Component::InvokeRepeating(std::string_view name, float seconds, float repeatRate) {
  Invoker::Add(*this, name, seconds, repeatRate);
}

void Component::CancelInvoke() { Invoker::Cancel(*this, nullptr); }

void Component::CancelInvoke(std::string_view name) { Invoker::Cancel(*this, &name); }

bool Component::IsInvoking() const { return Invoker::IsInvoking(*this, nullptr); }

bool Component::IsInvoking(std::string_view name) const { return Invoker::IsInvoking(*this, &name); }

}  // namespace engine
