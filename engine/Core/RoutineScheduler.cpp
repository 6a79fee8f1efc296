#include "engine/Core/RoutineScheduler.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/GuardedCall.h"
#include "engine/Core/Log.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Time.h"
#include "engine/Core/AsyncOperation.h"

namespace engine {
namespace {

using Handle = Routine::Handle;
using Kind = Routine::WaitKind;

struct Entry {
  std::uint64_t id = 0;
  std::shared_ptr<detail::ObjectControl> host;  // reads the host even after its destruction
  Handle root;
  // The innermost routine and what it waits for, as the last step left them: a wait is only
  // ever set while the routine runs, so the walks need not follow the chain to learn it.
  Handle leaf;
  Kind wait = Kind::None;
  // The leaf's frame of the yield, copied with its wait: a routine waiting for the next frame
  // is found ready from the entry alone.
  std::int64_t waitFrame = 0;
  bool running = false;
  bool dead = false;
  // detail::HostLosses() when the host was last found able to run; 0: never checked.
  std::uint64_t hostCheckedAt = 0;
};

// Entries live in chunks and their slots are reused, so the walks read entries that lie
// together instead of one allocation each between the hosts' own objects.
class EntryPool {
 public:
  Entry* Take() {
    if (!free_.empty()) {
      Entry* e = free_.back();
      free_.pop_back();
      return e;
    }
    if (chunks_.empty() || used_ == kChunk) {
      chunks_.push_back(std::make_unique<Entry[]>(kChunk));
      used_ = 0;
    }
    return &chunks_.back()[used_++];
  }
  void Give(Entry* e) {
    *e = Entry{};
    free_.push_back(e);
  }
  void Release() {
    free_.clear();
    chunks_.clear();
    used_ = 0;
  }

 private:
  static constexpr std::size_t kChunk = 256;
  std::vector<std::unique_ptr<Entry[]>> chunks_;
  std::size_t used_ = 0;
  std::vector<Entry*> free_;
};

struct State {
  EntryPool pool;
  std::vector<Entry*> entries;  // in start order
  std::unordered_map<std::uint64_t, Entry*> byId;
  std::uint64_t nextId = 1;
  std::uint64_t eofPass = 0;
  int walking = 0;
  std::size_t dead = 0;        // entries killed and not yet collected
  std::size_t endOfFrame = 0;  // live entries waiting for the end of the frame
};

State gS;
constexpr double kTimeEpsilon = 1e-6;

Component* HostOf(const Entry& e) {
  return e.host->object ? static_cast<Component*>(e.host->object) : nullptr;
}

// Every change of a live entry's wait goes through here, so the end-of-frame count holds.
void SetWait(Entry& e, Kind k) {
  if (!e.dead && e.wait == Kind::EndOfFrame) --gS.endOfFrame;
  e.wait = k;
  if (!e.dead && k == Kind::EndOfFrame) ++gS.endOfFrame;
}

void Kill(Entry& e) {
  if (e.dead) return;
  if (e.wait == Kind::EndOfFrame) --gS.endOfFrame;
  e.dead = true;
  ++gS.dead;
  gS.byId.erase(e.id);
  if (auto* host = e.host->memory ? static_cast<Component*>(e.host->memory) : nullptr) {
    --host->EngineState().routineCount;
  }
}

Handle Leaf(Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}

void LogFailure(const Entry& e, const char* what) {
  std::string msg = "Exception in routine";
  if (auto* host = e.host->memory ? static_cast<Component*>(e.host->memory) : nullptr) {
    msg += " of " + host->GetTypeName() + " on '" + host->GetName() + "'";
  }
  msg += ": ";
  msg += what;
  Log::Exception(msg);
}

void LogError(const Entry& e, std::exception_ptr error) {
  GuardedCall([&] { std::rethrow_exception(error); },
              [&](const std::exception* ex) { LogFailure(e, ex ? ex->what() : "unknown exception"); });
}

// Resumes the innermost routine of the entry; the entry ends on completion or failure.
void Resume(Entry& e, Handle leaf) {
  e.running = true;
  leaf.promise().wait = Kind::None;
  leaf.resume();
  e.running = false;
  if (e.root.done()) {
    e.leaf = {};
    SetWait(e, Kind::None);
    if (e.root.promise().error) LogError(e, e.root.promise().error);
    Kill(e);
    return;
  }
  e.leaf = Leaf(e.root);
  const auto& p = e.leaf.promise();
  e.waitFrame = p.waitFrame;
  SetWait(e, p.wait);
}

bool HostCanRun(const Entry& e) {
  Component* host = HostOf(e);
  if (!host) return false;
  GameObject* g = host->GetGameObject();
  return g && g->GetActiveInHierarchy() && !g->IsDestroyed();
}

bool Ready(Entry& e, Handle leaf, std::int64_t frame, bool& failed) {
  auto& p = leaf.promise();
  if (p.waitFrame >= frame) return false;
  try {
    switch (p.wait) {
      case Kind::NextFrame:
        return true;
      case Kind::Seconds:
        return Time::GetTimeAsDouble() + kTimeEpsilon >= p.waitTime;
      case Kind::SecondsRealtime:
        return Time::GetUnscaledTimeAsDouble() + kTimeEpsilon >= p.waitTime;
      case Kind::Until:
        return !p.predicate || p.predicate();
      case Kind::While:
        return !p.predicate || !p.predicate();
      case Kind::Async:
        return !p.async || p.async->IsDone();
      default:
        return false;
    }
  } catch (const std::exception& ex) {
    LogFailure(e, ex.what());
  } catch (...) {
    LogFailure(e, "unknown exception");
  }
  failed = true;
  return false;
}

// Calls f for each live entry whose wait `waits` accepts and whose host may run; an entry
// found with a host that may not run is dropped at that point of the walk. The host is
// looked at again only after some object anywhere lost the right to host (see HostLosses),
// which a step run by f may cause for the entries after it.
template <class W, class F>
void Walk(W&& waits, F&& f) {
  ++gS.walking;
  const std::size_t n = gS.entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *gS.entries[i];
    if (e.dead || e.running || !waits(e.wait)) continue;
    const std::uint64_t losses = detail::HostLosses();
    if (e.hostCheckedAt != losses) {
      if (!HostCanRun(e)) {
        Kill(e);
        continue;
      }
      e.hostCheckedAt = losses;
    }
    f(e);
  }
  --gS.walking;
}

}  // namespace

Coroutine RoutineScheduler::Start(Component& host, Routine routine) {
  Handle h = routine.Release();
  if (!h) return {};
  Entry* e = gS.pool.Take();
  e->id = gS.nextId++;
  e->host = host.Control();
  e->root = h;
  gS.entries.push_back(e);
  gS.byId[e->id] = e;
  ++host.EngineState().routineCount;
  Coroutine handle(e->id);
  Resume(*e, h);
  return handle;
}

void RoutineScheduler::Stop(Component& host, const Coroutine& handle) {
  auto it = gS.byId.find(handle.Id());
  if (it == gS.byId.end()) return;
  if (it->second->host.get() != host.Control().get()) return;  // not this host's routine
  Kill(*it->second);
}

void RoutineScheduler::StopAll(Component& host) {
  if (host.EngineState().routineCount <= 0) return;
  const auto* ctl = host.Control().get();
  for (auto& e : gS.entries) {
    if (!e->dead && e->host.get() == ctl) Kill(*e);
  }
}

bool RoutineScheduler::IsRunning(std::uint64_t id) { return gS.byId.count(id) != 0; }

void RoutineScheduler::RunFrameWaits() {
  const auto any = [](Kind) { return true; };
  const std::int64_t frame = Time::GetFrameCount();
  Walk(any, [frame](Entry& e) {
    Handle leaf = e.leaf;
    if (e.wait == Kind::NextFrame) {
      if (e.waitFrame < frame) Resume(e, leaf);
      return;
    }
    bool failed = false;
    if (Ready(e, leaf, frame, failed))
      Resume(e, leaf);
    else if (failed)
      Kill(e);
  });
}

void RoutineScheduler::RunEndOfFrame() {
  const std::uint64_t pass = ++gS.eofPass;
  if (gS.endOfFrame == 0) return;
  const auto endOfFrame = [](Kind k) { return k == Kind::EndOfFrame; };
  Walk(endOfFrame, [pass](Entry& e) {
    Handle leaf = e.leaf;
    auto& p = leaf.promise();
    if (p.wait == Kind::EndOfFrame && p.waitPass < pass) Resume(e, leaf);
  });
}

std::uint64_t RoutineScheduler::EndOfFramePass() { return gS.eofPass; }

void RoutineScheduler::Collect() {
  if (gS.walking > 0 || gS.dead == 0) return;
  std::vector<Entry*> dead;
  std::size_t out = 0;
  for (std::size_t i = 0; i < gS.entries.size(); ++i) {
    Entry* e = gS.entries[i];
    if (e->dead && !e->running)
      dead.push_back(e);
    else
      gS.entries[out++] = e;
  }
  gS.entries.resize(out);
  gS.dead -= dead.size();  // the dead ones still running stay counted
  // Destroying frames runs destructors of their locals, which may start or stop routines.
  for (Entry* e : dead) {
    e->root.destroy();
    gS.pool.Give(e);
  }
}

void RoutineScheduler::Clear() {
  for (auto& e : gS.entries) Kill(*e);
  for (int guard = 0; guard < 8 && !gS.entries.empty(); ++guard) {
    Collect();
    for (auto& e : gS.entries) Kill(*e);
  }
  gS.byId.clear();
  gS.eofPass = 0;
  if (gS.entries.empty()) gS.pool.Release();
}

std::size_t RoutineScheduler::Count() { return gS.byId.size(); }

}  // namespace engine
