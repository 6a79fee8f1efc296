/*
 * Keeps one list of named calls to make on components at a later scaled time. Add appends an
 * entry, RunDue fires the due ones through World's guard, and Cancel only flags entries, which
 * RunDue skips and later erases. Entries are found again by sequence number, because a fired
 * method may add to the list.
 */
#include "engine/Core/Invoker.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"

namespace engine {
namespace {

struct Pending {
  Ref<Component> target;
  std::int64_t targetId = 0;
  std::string name;
  double due = 0;
  double repeat = -1;
  std::uint64_t seq = 0;
  bool cancelled = false;
};

std::vector<Pending> gPending;
std::uint64_t gSeq = 0;
constexpr double kTimeEpsilon = 1e-6;

// Compares ids, not the Ref, so Lifecycle can cancel a component it has just marked destroyed.
bool Matches(const Pending& p, std::int64_t id, const std::string_view* name) {
  return !p.cancelled && p.targetId == id && (!name || p.name == *name);
}

}  // namespace

void Invoker::Add(Component& c, std::string_view name, float seconds, float repeatRate) {
  if (c.IsDestroyed()) return;
  Pending p;
  p.target = Ref<Component>(&c);
  p.targetId = c.GetInstanceID();
  p.name = std::string(name);
  p.due = Time::GetTimeAsDouble() + std::max(0.0f, seconds);
  p.repeat = repeatRate;
  p.seq = ++gSeq;
  gPending.push_back(std::move(p));
}

void Invoker::Cancel(Component& c, const std::string_view* name) {
  for (auto& p : gPending) {
    if (Matches(p, c.GetInstanceID(), name)) p.cancelled = true;
  }
}

bool Invoker::IsInvoking(const Component& c, const std::string_view* name) {
  for (const auto& p : gPending) {
    if (Matches(p, c.GetInstanceID(), name) && p.target) return true;
  }
  return false;
}

void Invoker::RunDue() {
  // The epsilon absorbs rounding: a call due at 1.0 fires at time 0.9999995.
  const double now = Time::GetTimeAsDouble() + kTimeEpsilon;
  // Indices of the due ones, earliest first; invokes added while firing wait for the next step.
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const auto& p : gPending) {
    if (!p.cancelled && p.due <= now) due.emplace_back(p.due, p.seq);
  }
  if (due.empty()) return;
  std::sort(due.begin(), due.end());
  for (const auto& [when, seq] : due) {
    auto it =
        std::find_if(gPending.begin(), gPending.end(), [s = seq](const Pending& p) { return p.seq == s; });
    if (it == gPending.end() || it->cancelled) continue;
    Component* c = it->target.Get();
    // Copied because the called method may add an invoke, and growing the list would invalidate
    // `it`.
    std::string name = it->name;
    if (!c) {
      it->cancelled = true;
      continue;
    }
    if (it->repeat > 0) {
      // Counts from the old due time, so a late step causes no drift. Each RunDue fires an entry
      // at most once: due 1.0, rate 0.5 and now 2.2 give one call and a new due time of 1.5.
      it->due += it->repeat;
    } else {
      // Flagged before the call, so inside the method IsInvoking no longer counts this entry.
      it->cancelled = true;
    }
    World::Get().Guard(c, "Invoke", [c, &name] {
      if (!CallNamedMethod(*c, name, {})) {
        Log::Error("Trying to Invoke method: " + c->GetTypeName() + "." + name + " couldn't be called.");
      }
    });
  }
  gPending.erase(std::remove_if(gPending.begin(), gPending.end(),
                                [](const Pending& p) { return p.cancelled || !p.target; }),
                 gPending.end());
}

void Invoker::Clear() { gPending.clear(); }

}  // namespace engine
