#pragma once
// A tween of one value read and written through a getter and a setter: floats, GLM
// vectors, or any type with +, - and * float (colours).
#include <functional>
#include <utility>

#include "engine/Tween/Tweener.h"

namespace engine {

template <class T>
class ValueTweener : public Tweener {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTweener(Getter getter, Setter setter, T end, float duration)
      : Tweener(duration), getter_(std::move(getter)), setter_(std::move(setter)), endArg_(end), end_(end) {}

  const T& GetStartValue() const { return start_; }
  const T& GetEndValue() const { return end_; }
  // Changes the end value; a running tween re-reads its start from the current value.
  void ChangeEndValue(T end) { endArg_ = end_ = end; }

 protected:
  void Startup() override {
    start_ = getter_ ? getter_() : T{};
    end_ = IsRelative() ? start_ + endArg_ : endArg_;
  }
  void ApplyProgress(float e, int loopIndex) override {
    T change = end_ - start_;
    Set(start_ + change * (e + static_cast<float>(loopIndex)));
  }
  void ApplyFinal(int loops, bool atStart) override {
    if (GetLoopType() == LoopType::Incremental && loops > 1) {
      Set(start_ + (end_ - start_) * static_cast<float>(loops));
    } else {
      Set(atStart ? start_ : end_);
    }
  }
  void ApplyStart() override { Set(start_); }

 private:
  void Set(const T& v) {
    if (setter_) setter_(v);
  }
  Getter getter_;
  Setter setter_;
  T endArg_;
  T start_{};
  T end_;
};

}  // namespace engine
