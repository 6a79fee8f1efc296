/*
 * Builds the ready-made tweens on top of To, which creates a value tween and registers it with
 * TweenManager. Each transform shortcut supplies a getter and a setter for one property, then
 * binds the tween to the transform. The lambdas hold a raw Transform pointer, so that binding
 * matters: Advance and Goto check the target and stop before using the pointer once the object has
 * died.
 */
#include "engine/Tween/Tween.h"

#include <glm/geometric.hpp>

#include "engine/Core/Transform.h"

namespace engine {

namespace {
// Drives no value. With a duration of 0 its whole length is its delay, so the step that reaches
// the delay also completes it.
class CallTweener : public Tweener {
 public:
  CallTweener() : Tweener(0) {}
};
}  // namespace

std::shared_ptr<ValueTweener<float>> Tween::Float(float from, float to, float duration,
                                                  std::function<void(float)> onValue) {
  // The number is shared because the getter and the setter both need it after this function has
  // returned.
  auto value = std::make_shared<float>(from);
  return To<float>([value] { return *value; },
                   [value, onValue](const float& v) {
                     *value = v;
                     // An empty onValue is accepted; the tween then only updates its own number.
                     if (onValue) onValue(v);
                   },
                   to, duration);
}

// The callback is the tween's OnComplete, so killing the tween without completing it means the
// callback does not run.
TweenHandle Tween::DelayedCall(float delay, Action<> callback, bool ignoreTimeScale) {
  auto t = std::make_shared<CallTweener>();
  t->SetDelay(delay)->SetUpdate(ignoreTimeScale)->OnComplete(std::move(callback));
  TweenManager::Add(t);
  return t;
}

// The sequence is registered while empty, with a duration of 0. Fill it before the next manager
// update: without a delay or a pause, a sequence still empty then counts as finished and leaves
// the list.
SequenceHandle Tween::NewSequence() {
  auto s = std::make_shared<Sequence>();
  TweenManager::Add(s);
  return s;
}

}  // namespace engine

namespace engine {

namespace {
// SetTarget returns a plain Tweener pointer, so this hands back the original handle with its value
// type intact.
template <class T>
std::shared_ptr<ValueTweener<T>> Bound(Transform* t, std::shared_ptr<ValueTweener<T>> tween) {
  tween->SetTarget(t);
  return tween;
}
}  // namespace

std::shared_ptr<ValueTweener<glm::vec3>> Tween::Move(Transform* t, glm::vec3 end, float duration) {
  return Bound(t, To<glm::vec3>([t] { return t->GetPosition(); },
                                [t](const glm::vec3& v) { t->SetPosition(v); }, end, duration));
}

std::shared_ptr<ValueTweener<float>> Tween::MoveY(Transform* t, float end, float duration) {
  return Bound(t, To<float>([t] { return t->GetPosition().y; },
                            [t](const float& y) {
                              // The position is read again at each step and only y replaced, so x
                              // and z stay free for other code or tweens to move.
                              glm::vec3 p = t->GetPosition();
                              p.y = y;
                              t->SetPosition(p);
                            },
                            end, duration));
}

std::shared_ptr<ValueTweener<glm::vec3>> Tween::LocalMove(Transform* t, glm::vec3 end, float duration) {
  return Bound(t, To<glm::vec3>([t] { return t->GetLocalPosition(); },
                                [t](const glm::vec3& v) { t->SetLocalPosition(v); }, end, duration));
}

std::shared_ptr<ValueTweener<float>> Tween::LocalMoveX(Transform* t, float end, float duration) {
  return Bound(t, To<float>([t] { return t->GetLocalPosition().x; },
                            [t](const float& x) {
                              // Only x is replaced, for the same reason as in MoveY.
                              glm::vec3 p = t->GetLocalPosition();
                              p.x = x;
                              t->SetLocalPosition(p);
                            },
                            end, duration));
}

std::shared_ptr<ValueTweener<glm::vec3>> Tween::Scale(Transform* t, glm::vec3 end, float duration) {
  return Bound(t, To<glm::vec3>([t] { return t->GetLocalScale(); },
                                [t](const glm::vec3& v) { t->SetLocalScale(v); }, end, duration));
}

std::shared_ptr<ValueTweener<glm::vec3>> Tween::Rotate(Transform* t, glm::vec3 endEuler, float duration) {
  // The angles are tweened as numbers, so a target of -36000 really turns a hundred times.
  return Bound(t, To<glm::vec3>([t] { return t->GetEulerAngles(); },
                                [t](const glm::vec3& v) { t->SetEulerAngles(v); }, endEuler, duration));
}

std::shared_ptr<ValueTweener<glm::vec3>> Tween::LocalRotate(Transform* t, glm::vec3 endEuler,
                                                            float duration) {
  return Bound(t, To<glm::vec3>([t] { return t->GetLocalEulerAngles(); },
                                [t](const glm::vec3& v) { t->SetLocalEulerAngles(v); }, endEuler, duration));
}

// Tweens the travelled share of the path's length from 0 to 1, so the ease shapes the distance
// covered, whatever the spacing of the waypoints. The getter fills points and lengths and the
// setter reads them, which is why both are shared.
std::shared_ptr<ValueTweener<float>> Tween::Path(Transform* t, std::vector<glm::vec3> waypoints,
                                                 float duration) {
  auto points = std::make_shared<std::vector<glm::vec3>>();
  auto lengths = std::make_shared<std::vector<float>>();
  auto progress = std::make_shared<float>(0.0f);
  auto tween = To<float>(
      [t, points, lengths, waypoints, progress] {
        // The path starts where the transform is when the tween starts.
        points->assign(1, t->GetPosition());
        points->insert(points->end(), waypoints.begin(), waypoints.end());
        // Entry i holds the distance along the path from the start to point i: points (0,0,0),
        // (3,0,0) and (3,1,0) give 0, 3 and 4.
        lengths->assign(1, 0.0f);
        for (std::size_t i = 1; i < points->size(); ++i) {
          lengths->push_back(lengths->back() + glm::length((*points)[i] - (*points)[i - 1]));
        }
        *progress = 0;
        return 0.0f;
      },
      [t, points, lengths, progress](const float& p) {
        *progress = p;
        // Nothing moves when there is no segment yet, no waypoint was given or all points
        // coincide.
        if (points->size() < 2 || lengths->back() <= 0) return;
        // Lands exactly on the last waypoint; a curve that overshoots 1 is held there too.
        if (p >= 1.0f) {
          t->SetPosition(points->back());
          return;
        }
        float d = std::max(0.0f, p) * lengths->back();
        // Segment i runs from point i - 1 to point i. With lengths 0, 3, 4 and p = 0.875, d is
        // 3.5, the search stops at i = 2 and f is 0.5, halfway along the second segment.
        std::size_t i = 1;
        while (i + 1 < lengths->size() && (*lengths)[i] < d) ++i;
        float seg = (*lengths)[i] - (*lengths)[i - 1];
        // Repeated waypoints make a segment of length 0, where the division must be avoided.
        float f = seg > 0 ? (d - (*lengths)[i - 1]) / seg : 1.0f;
        t->SetPosition((*points)[i - 1] + ((*points)[i] - (*points)[i - 1]) * f);
      },
      1.0f, duration);
  tween->SetTarget(t);
  return tween;
}

}  // namespace engine
