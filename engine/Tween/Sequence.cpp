#include "engine/Tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/Tween/TweenManager.h"

namespace engine {

Sequence* Sequence::Place(double at, const TweenHandle& tween) {
  if (!tween || tween.get() == this || tween->IsInSequence()) return this;
  tween->MarkInSequence();
  TweenManager::Detach(tween.get());
  items_.push_back({at, tween, {}});
  lastStart_ = at;
  duration_ = std::max(duration_, at + tween->FullDuration());
  return this;
}

Sequence* Sequence::Append(const TweenHandle& tween) { return Place(duration_, tween); }
Sequence* Sequence::Join(const TweenHandle& tween) { return Place(lastStart_, tween); }
Sequence* Sequence::Insert(float atTime, const TweenHandle& tween) {
  return Place(std::max(0.0f, atTime), tween);
}

Sequence* Sequence::AppendInterval(float seconds) {
  if (seconds > 0) duration_ += seconds;
  return this;
}

Sequence* Sequence::PrependInterval(float seconds) {
  if (seconds <= 0) return this;
  for (auto& item : items_) item.start += seconds;
  lastStart_ += seconds;
  duration_ += seconds;
  return this;
}

Sequence* Sequence::AppendCallback(Action<> callback) {
  return InsertCallback(static_cast<float>(duration_), std::move(callback));
}

Sequence* Sequence::InsertCallback(float atTime, Action<> callback) {
  double at = std::max(0.0f, atTime);
  items_.push_back({at, nullptr, std::move(callback)});
  duration_ = std::max(duration_, at);
  return this;
}

void Sequence::Render(double from, double to) {
  bool forward = to >= from;
  // Forward passes visit items in time order, backward passes in reverse, so that later
  // tweens on the same value win going forward and earlier ones going back.
  std::vector<const Item*> order;
  for (const auto& item : items_) order.push_back(&item);
  std::stable_sort(order.begin(), order.end(),
                   [](const Item* a, const Item* b) { return a->start < b->start; });
  if (!forward) std::reverse(order.begin(), order.end());
  for (const Item* item : order) {
    if (item->tween) {
      double local = to - item->start;
      if (local < 0 && forward) continue;  // not reached yet
      item->tween->Goto(std::max(0.0, local));
    } else {
      bool passed = forward ? (item->start > from || (from == 0 && item->start == 0 && !renderedOnce_)) &&
                                  item->start <= to
                            : item->start < from && item->start >= to;
      if (passed) RunCallback(item->callback, "sequence callback");
    }
  }
  renderedOnce_ = true;
}

void Sequence::Goto(double t) {
  // The base class works out the pass and direction; ApplyProgress/ApplyFinal render.
  Tweener::Goto(t);
}

void Sequence::ApplyProgress(float e, int /*loopIndex*/) {
  // The timeline plays linearly; `e` is the (possibly mirrored) progress of this pass and
  // the pass index comes from the time being applied.
  double full = duration_;
  double u = gotoTime_ - GetDelay();
  int pass = full > 0 ? static_cast<int>(std::floor(u / full + 1e-9)) : 0;
  EnterPass(pass);
  double target = e * full;
  Render(cursor_, target);
  cursor_ = target;
}

void Sequence::EnterPass(int pass) {
  if (pass == pass_) return;
  double full = duration_;
  if (pass_ >= 0) {
    // Finish the old pass at its far end first.
    bool oldBackward = GetLoopType() == LoopType::Yoyo && pass_ % 2 == 1;
    Render(cursor_, oldBackward ? 0.0 : full);
  }
  bool backward = GetLoopType() == LoopType::Yoyo && pass % 2 == 1;
  if (backward) {
    cursor_ = full;
  } else {
    if (pass_ >= 0) ApplyStart();  // restart: children back to their start values
    cursor_ = 0;
    renderedOnce_ = false;
  }
  pass_ = pass;
}

void Sequence::ApplyFinal(int loops, bool atStart) {
  EnterPass(loops - 1);
  double target = atStart ? 0.0 : duration_;
  Render(cursor_, target);
  cursor_ = target;
}

void Sequence::ApplyStart() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->tween) it->tween->Rewind();
  }
}

void Sequence::Rewind() {
  Tweener::Rewind();
  pass_ = -1;
  cursor_ = 0;
  renderedOnce_ = false;
}

}  // namespace engine
