/*
 * Owns the shared list of running tweens and advances them in the order they were added. Update
 * steps the list by index, and the callbacks it triggers may add, detach or kill tweens. For that
 * reason Detach and KillWhere leave the slots in place while an update is under way, and Update
 * sweeps out empty and inactive ones when it has finished.
 */
#include "engine/Tween/TweenManager.h"

#include <algorithm>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
// While updating is true, entries must not be erased: later tweens would shift down and the
// running loop would skip one.
struct State {
  std::vector<TweenHandle> tweens;
  bool updating = false;
};
State& S() {
  static State s;
  return s;
}

// The count is of tweens matched at the start, including one that an earlier victim's callback has
// killed by the time its turn comes.
template <class Pred>
int KillWhere(Pred pred, bool complete) {
  // Snapshot: kill callbacks may start or kill other tweens.
  std::vector<TweenHandle> victims;
  for (const auto& t : S().tweens) {
    if (t && t->IsActive() && pred(*t)) victims.push_back(t);
  }
  for (const auto& t : victims) t->Kill(complete);
  auto& v = S().tweens;
  if (!S().updating) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const TweenHandle& t) { return !t || !t->IsActive(); }),
            v.end());
  }
  return static_cast<int>(victims.size());
}
}  // namespace

// Step 7 of the frame; tweens die with the run.
void areas::TweensFrame() { TweenManager::Update(Time::GetDeltaTime(), Time::GetUnscaledDeltaTime()); }
void areas::TweensStop() { TweenManager::Clear(); }

void TweenManager::Add(const TweenHandle& tween) {
  if (tween) S().tweens.push_back(tween);
}

// Compares addresses. During an update the slot is only emptied, which the loop in Update skips.
void TweenManager::Detach(const Tweener* tween) {
  for (auto& t : S().tweens) {
    if (t.get() == tween) t.reset();
  }
  if (!S().updating) {
    auto& v = S().tweens;
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
  }
}

void TweenManager::Update(double scaledDt, double unscaledDt) {
  State& s = S();
  s.updating = true;
  std::size_t count = s.tweens.size();  // tweens added meanwhile wait for the next step
  // The second bound matters when a callback calls Clear and the list shrinks under the loop.
  for (std::size_t i = 0; i < count && i < s.tweens.size(); ++i) {
    // A copy, not a reference: a callback that adds a tween may reallocate the list, and the copy
    // also keeps this tween alive until Advance returns.
    TweenHandle t = s.tweens[i];
    if (!t || !t->IsActive()) continue;
    t->Advance(t->IsIgnoringTimeScale() ? unscaledDt : scaledDt);
  }
  s.updating = false;
  auto& v = s.tweens;
  v.erase(std::remove_if(v.begin(), v.end(), [](const TweenHandle& t) { return !t || !t->IsActive(); }),
          v.end());
}

int TweenManager::Kill(const TweenHandle& tween, bool complete) {
  if (!tween || !tween->IsActive()) return 0;
  return KillWhere([&](const Tweener& t) { return &t == tween.get(); }, complete) +
         (tween->IsInSequence() ? 0 : 0);
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  std::int64_t id = target->GetInstanceID();
  // HasTarget is tested as well because a tween whose target was cleared keeps 0 as its id.
  return KillWhere([&](const Tweener& t) { return t.HasTarget() && t.GetTargetId() == id; }, complete);
}

int TweenManager::KillId(const std::string& id, bool complete) {
  // An empty id matches nothing, so tweens without an id are not swept up by it.
  return KillWhere([&](const Tweener& t) { return !id.empty() && t.GetId() == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const Tweener&) { return true; }, complete);
}

// Counts only the tweens that were playing, not those already paused.
int TweenManager::PauseAll() {
  int n = 0;
  for (auto& t : S().tweens) {
    if (t && t->IsPlaying()) {
      t->Pause();
      ++n;
    }
  }
  return n;
}

int TweenManager::PlayAll() {
  int n = 0;
  for (auto& t : S().tweens) {
    // Finished tweens can still sit in the list until the next sweep, so inactive ones are passed
    // over.
    if (t && t->IsActive() && !t->IsPlaying()) {
      t->Play();
      ++n;
    }
  }
  return n;
}

std::size_t TweenManager::ActiveCount() {
  std::size_t n = 0;
  for (auto& t : S().tweens) n += t && t->IsActive() ? 1 : 0;
  return n;
}

bool TweenManager::IsTweening(const Object* target) {
  if (!target) return false;
  for (auto& t : S().tweens) {
    if (t && t->IsActive() && t->HasTarget() && t->GetTargetId() == target->GetInstanceID()) return true;
  }
  return false;
}

void TweenManager::Clear() { S().tweens.clear(); }

}  // namespace engine
