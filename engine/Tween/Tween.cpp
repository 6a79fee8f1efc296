#include "engine/Tween/Tween.h"

namespace engine {

namespace {
class CallTweener : public Tweener {
 public:
  CallTweener() : Tweener(0) {}
};
}  // namespace

std::shared_ptr<ValueTweener<float>> Tween::Float(float from, float to, float duration,
                                                  std::function<void(float)> onValue) {
  auto value = std::make_shared<float>(from);
  return To<float>([value] { return *value; },
                   [value, onValue](const float& v) {
                     *value = v;
                     if (onValue) onValue(v);
                   },
                   to, duration);
}

TweenHandle Tween::DelayedCall(float delay, Action<> callback, bool ignoreTimeScale) {
  auto t = std::make_shared<CallTweener>();
  t->SetDelay(delay)->SetUpdate(ignoreTimeScale)->OnComplete(std::move(callback));
  TweenManager::Add(t);
  return t;
}

SequenceHandle Tween::NewSequence() {
  auto s = std::make_shared<Sequence>();
  TweenManager::Add(s);
  return s;
}

}  // namespace engine
