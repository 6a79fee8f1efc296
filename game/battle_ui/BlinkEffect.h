#pragma once
// The full-screen blink that hides a battlefield change: on "OpenBlinkEffect" (argument: an
// engine::Action<> run once the screen is covered; an empty action for none) the image darkens
// over m_biyanTime seconds, the callback runs, the screen stays covered until
// "BlinkEffectOpenEye" (the battle loader sends it at the end of every load), then clears over
// m_kaiyanTime seconds and the object deactivates. Counts unscaled time, so it works while the
// game is paused. Lives on a persistent full-screen object made with the first scene.
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Image.h"

class BlinkEffect : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("m_image", m_image);
    v("m_biyanTime", m_biyanTime);
    v("m_kaiyanTime", m_kaiyanTime);
  }

  static constexpr float COVERED_ALPHA = 0.99f;
  static constexpr float CLEAR_ALPHA = 0.01f;

  void Start() override;
  void OnDestroy() override;

  void OpenBlinkEffect(engine::Action<> callback);
  void SetOpenEye() { s_openEye = true; }
  bool IsOpenEye() const { return s_openEye; }

  engine::Ref<engine::Image> m_image;
  float m_biyanTime = 0.5f;   // seconds to cover the screen
  float m_kaiyanTime = 0.5f;  // seconds to clear it

 private:
  engine::Routine Blink();
  void SetAlpha(float alpha);

  engine::Coroutine s_animCoro;
  engine::Action<> s_callback;
  bool s_openEye = false;
  bool listening_ = false;
};
