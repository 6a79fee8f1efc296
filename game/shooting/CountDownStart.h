#pragma once
// The start-countdown and time-out hooks of the battle scene that the battle view calls on a
// timed level: it sets the time-out banner's text, hands back the start delay's tween handle
// and runs the time-out callback on a later update. Lives with the battle UI root.
#include <string>
#include <utility>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Text.h"

class CountDownStart : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("ani", ani);
    v("goTimeOut", goTimeOut);
    v("timeOut", timeOut);
    v.Method("PlaySound", &CountDownStart::PlaySound);
  }

  void Start() override;
  // A delayed call that does nothing after delayTime; the caller pauses it with the battle.
  // It also marks the start countdown as asked for, until the timer HUD takes it.
  engine::TweenHandle PlayCountDownAni(float delayTime);
  // Whether a start countdown was asked for that the timer HUD has not taken yet; clears it.
  // The battle can be ready before the HUD has opened, when the HUD misses the countdown's
  // message: it then starts the countdown as it opens.
  bool TakePendingCountDown() { return std::exchange(countDownPending_, false); }
  void PauseAni(bool) {}
  // Runs callBack through a 0 s delayed call: on a later update, never at once.
  void OnTimeOut(engine::Action<> callBack);
  void OnSettle();
  float GetAniLength() const { return 0.0f; }
  // Plays the sound of that number (a sound value, as animation events pass it) as an effect;
  // an unknown number plays nothing.
  void PlaySound(int sound);

  engine::Ref<engine::Animation> ani;  // not played
  engine::Ref<engine::GameObject> goTimeOut;
  engine::Ref<engine::Text> timeOut;

 private:
  bool countDownPending_ = false;
};
