#pragma once
// A timeline of tweens and callbacks played as one tween: Append puts a tween after the
// current end, Join alongside the previous one, Insert at a given time; intervals add empty
// time and callbacks run when the timeline passes their time. Loops restart the timeline
// (incremental loops behave as restart) or play it back and forth (yoyo). Tweens added
// belong to the sequence from then on: the manager no longer drives them on their own.
#include <memory>
#include <vector>

#include "engine/Tween/Tweener.h"

namespace engine {

class Sequence : public Tweener {
 public:
  Sequence() : Tweener(0) { SetEase(Ease::Linear); }

  Sequence* Append(const TweenHandle& tween);
  Sequence* Join(const TweenHandle& tween);
  Sequence* Insert(float atTime, const TweenHandle& tween);
  Sequence* AppendInterval(float seconds);
  Sequence* PrependInterval(float seconds);
  Sequence* AppendCallback(Action<> callback);
  Sequence* InsertCallback(float atTime, Action<> callback);

  void Goto(double t) override;
  void Rewind() override;

 protected:
  void ApplyProgress(float e, int loopIndex) override;
  void ApplyFinal(int loops, bool atStart) override;
  void ApplyStart() override;

 private:
  struct Item {
    double start;
    TweenHandle tween;  // null for a callback
    Action<> callback;
  };
  // Plays the timeline from `from` to `to` (seconds of one pass), running callbacks passed.
  void Render(double from, double to);
  Sequence* Place(double at, const TweenHandle& tween);
  // Moves to loop pass `pass`: finishes the current one, rewinds for a restart.
  void EnterPass(int pass);

  std::vector<Item> items_;
  double lastStart_ = 0;
  double cursor_ = 0;  // position in the current pass
  int pass_ = -1;      // loop index of the current pass
  bool renderedOnce_ = false;
};

using SequenceHandle = std::shared_ptr<Sequence>;

}  // namespace engine
