/*
 * Backs a timed level with delayed calls and a flag in place of animation clips. The banner's text
 * and object are optional references: Start and OnSettle skip whichever is unset.
 */
#include "game/shooting/CountDownStart.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Startup/Global.h"
#include "game/loading/SoundEnum.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(CountDownStart, "CountDownStart")

void CountDownStart::Start() {
  if (engine::Text* text = timeOut.Get()) text->text = Global::isCnVersion ? "时间到" : "TIME'S UP";
}

engine::TweenHandle CountDownStart::PlayCountDownAni(float delayTime) {
  countDownPending_ = true;
  return engine::Tween::DelayedCall(delayTime, engine::Action<>([] {}));
}

void CountDownStart::OnTimeOut(engine::Action<> callBack) {
  engine::Tween::DelayedCall(0.0f, std::move(callBack));
}

void CountDownStart::OnSettle() {
  if (engine::GameObject* go = goTimeOut.Get()) go->SetActive(false);
}

void CountDownStart::PlaySound(int sound) {
  const std::string_view name = KT::Sound::SoundEnumName(static_cast<KT::Sound::SoundEnum>(sound));
  // A number without a sound has an empty name or "None"; both stop here, before the sound manager
  // is asked.
  if (name.empty() || name == "None") return;
  KT::Sound::SoundManager::Instance().Play(std::string(name), KT::Sound::MuteType::SoundEff, false, 1.0f);
}
