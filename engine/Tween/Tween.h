#pragma once
// Starting and stopping tweens. Every tween made here is active at once and advances from
// the next tween step of the frame. Shortcuts for transforms and widgets bind the tween to
// their object (it dies with it); value tweens and delayed calls are bound with SetTarget.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/ValueTweener.h"

namespace engine {

class Transform;

class Tween {
 public:
  // A value tween through a getter and a setter.
  template <class T>
  static std::shared_ptr<ValueTweener<T>> To(std::function<T()> getter, std::function<void(const T&)> setter,
                                             T end, float duration) {
    auto t = std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration);
    TweenManager::Add(t);
    return t;
  }
  // A value tween of a plain variable: from `from` to `to`, each step handed to `onValue`.
  static std::shared_ptr<ValueTweener<float>> Float(float from, float to, float duration,
                                                    std::function<void(float)> onValue);
  // Calls `callback` after `delay` seconds (scaled time unless `ignoreTimeScale`).
  static TweenHandle DelayedCall(float delay, Action<> callback, bool ignoreTimeScale = false);
  static SequenceHandle NewSequence();

  // --- transforms (bound to the transform) ------------------------------------------------
  static std::shared_ptr<ValueTweener<glm::vec3>> Move(Transform* t, glm::vec3 end, float duration);
  static std::shared_ptr<ValueTweener<float>> MoveY(Transform* t, float end, float duration);
  static std::shared_ptr<ValueTweener<glm::vec3>> LocalMove(Transform* t, glm::vec3 end, float duration);
  static std::shared_ptr<ValueTweener<float>> LocalMoveX(Transform* t, float end, float duration);
  static std::shared_ptr<ValueTweener<glm::vec3>> Scale(Transform* t, glm::vec3 end, float duration);
  static std::shared_ptr<ValueTweener<glm::vec3>> Scale(Transform* t, float end, float duration) {
    return Scale(t, glm::vec3(end), duration);
  }
  // Euler angles in degrees, turned the long way when asked for (-36000 spins 100 turns).
  static std::shared_ptr<ValueTweener<glm::vec3>> Rotate(Transform* t, glm::vec3 endEuler, float duration);
  static std::shared_ptr<ValueTweener<glm::vec3>> LocalRotate(Transform* t, glm::vec3 endEuler,
                                                              float duration);
  // Along straight segments through `waypoints` (world positions) at constant speed.
  static std::shared_ptr<ValueTweener<float>> Path(Transform* t, std::vector<glm::vec3> waypoints,
                                                   float duration);

  // --- widgets: rect transforms (GetAnchoredPosition/SetAnchoredPosition), graphics and
  // texts (a public `color`, or GetColor/SetColor), canvas groups (GetAlpha/SetAlpha) --------
  template <class R>
  static std::shared_ptr<ValueTweener<glm::vec2>> AnchoredMove(R* rect, glm::vec2 end, float duration) {
    auto t = To<glm::vec2>([rect] { return rect->GetAnchoredPosition(); },
                           [rect](const glm::vec2& v) { rect->SetAnchoredPosition(v); }, end, duration);
    t->SetTarget(rect);
    return t;
  }
  template <class G>
  static std::shared_ptr<ValueTweener<glm::vec4>> Color(G* graphic, engine::Color end, float duration) {
    auto t = To<glm::vec4>(
        [graphic] {
          engine::Color c = ReadColor(graphic);
          return glm::vec4(c.r, c.g, c.b, c.a);
        },
        [graphic](const glm::vec4& v) {
          WriteColor(graphic, engine::Color{v.x, v.y, v.z, v.w});
        },
        glm::vec4(end.r, end.g, end.b, end.a), duration);
    t->SetTarget(graphic);
    return t;
  }
  // Fades a graphic or text through its colour's alpha.
  template <class G>
  static std::shared_ptr<ValueTweener<float>> Fade(G* graphic, float endAlpha, float duration) {
    auto t = To<float>([graphic] { return ReadColor(graphic).a; },
                       [graphic](const float& a) {
                         engine::Color c = ReadColor(graphic);
                         c.a = a;
                         WriteColor(graphic, c);
                       },
                       endAlpha, duration);
    t->SetTarget(graphic);
    return t;
  }
  // Fades a canvas group.
  template <class C>
  static std::shared_ptr<ValueTweener<float>> FadeGroup(C* group, float endAlpha, float duration) {
    auto t = To<float>([group] { return group->GetAlpha(); }, [group](const float& a) { group->SetAlpha(a); },
                       endAlpha, duration);
    t->SetTarget(group);
    return t;
  }

  static int Kill(const TweenHandle& tween, bool complete = false) {
    return TweenManager::Kill(tween, complete);
  }
  static int Kill(const Object* target, bool complete = false) {
    return TweenManager::KillTarget(target, complete);
  }
  static int KillAll(bool complete = false) { return TweenManager::KillAll(complete); }

 private:
  template <class G>
  static engine::Color ReadColor(const G* graphic) {
    if constexpr (requires { graphic->GetColor(); })
      return graphic->GetColor();
    else
      return graphic->color;
  }
  template <class G>
  static void WriteColor(G* graphic, const engine::Color& c) {
    if constexpr (requires { graphic->SetColor(c); })
      graphic->SetColor(c);
    else
      graphic->color = c;
  }
};

}  // namespace engine
