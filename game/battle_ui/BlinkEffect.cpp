/*
 * Drives the blink as one coroutine steered by two messages. OpenBlinkEffect stores the callback,
 * activates the object and starts Blink; Blink darkens the image, runs the callback and waits
 * until SetOpenEye raises s_openEye before it clears. A new request replaces a running blink,
 * along with its callback if that has not run yet.
 */
#include "game/battle_ui/BlinkEffect.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "game/core/Messenger.h"

BOLTMERE_REGISTER_COMPONENT(BlinkEffect, "BlinkEffect")

void BlinkEffect::Start() {
  Messenger::MarkAsPermanent<Events::OpenBlinkEffect>();
  Messenger::MarkAsPermanent<Events::BlinkEffectOpenEye>();
  Messenger::AddListener<Events::OpenBlinkEffect>({this, &BlinkEffect::OpenBlinkEffect});
  Messenger::AddListener<Events::BlinkEffectOpenEye>({this, &BlinkEffect::SetOpenEye});
  listening_ = true;
  // Hidden only after subscribing; OpenBlinkEffect activates the object again when a blink is
  // asked for.
  if (GetGameObject()->GetActiveSelf()) GetGameObject()->SetActive(false);
}

void BlinkEffect::OnDestroy() {
  if (!listening_) return;
  // The bus may already be cleared when the run ends.
  if (Messenger::HasEvent<Events::OpenBlinkEffect>())
    Messenger::RemoveListener<Events::OpenBlinkEffect>({this, &BlinkEffect::OpenBlinkEffect});
  if (Messenger::HasEvent<Events::BlinkEffectOpenEye>())
    Messenger::RemoveListener<Events::BlinkEffectOpenEye>({this, &BlinkEffect::SetOpenEye});
}

void BlinkEffect::OpenBlinkEffect(engine::Action<> callback) {
  s_callback = std::move(callback);
  if (!GetGameObject()->GetActiveSelf()) GetGameObject()->SetActive(true);
  if (s_animCoro) StopCoroutine(s_animCoro);
  // Cleared before the routine's first step: an open signal from before this blink does not count.
  s_openEye = false;
  s_animCoro = StartCoroutine(Blink());
}

void BlinkEffect::SetAlpha(float alpha) {
  if (engine::Image* image = m_image.Get()) image->color.a = alpha;
}

engine::Routine BlinkEffect::Blink() {
  // Alpha per second: 0.5 s gives 2, so a 0.02 s frame adds 0.04. A time of zero or less avoids
  // the division and lets such a frame finish the fade in one step.
  const float closeSpeed = m_biyanTime > 0.0f ? 1.0f / m_biyanTime : 1.0e6f;
  const float openSpeed = m_kaiyanTime > 0.0f ? 1.0f / m_kaiyanTime : 1.0e6f;
  float alpha = 0.0f;
  SetAlpha(alpha);
  while (alpha < COVERED_ALPHA) {
    co_await engine::EndOfFrame{};
    alpha += closeSpeed * engine::Time::GetUnscaledDeltaTime();
    SetAlpha(alpha);
  }
  // Taken out and cleared before the call, so a callback stored during the call is not wiped
  // afterwards.
  engine::Action<> callback = std::move(s_callback);
  s_callback = nullptr;
  if (callback) callback();
  co_await engine::WaitUntil{this, &BlinkEffect::IsOpenEye};
  alpha = 1.0f;
  SetAlpha(alpha);
  while (alpha > CLEAR_ALPHA) {
    co_await engine::EndOfFrame{};
    alpha -= openSpeed * engine::Time::GetUnscaledDeltaTime();
    SetAlpha(alpha);
  }
  // Drops the handle first, so the next OpenBlinkEffect does not try to stop a finished routine.
  s_animCoro = engine::Coroutine();
  GetGameObject()->SetActive(false);
}
