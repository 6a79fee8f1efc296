/*
 * Turns the time left into the bar's fill, its colour and one closing warning. Each OnCountDown
 * call sets the bar from its arguments alone, while the warning, once started, runs on in its own
 * coroutine.
 */
#include "game/shooting/GameCountDown.h"

#include <cmath>

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "engine/Core/Routine.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(GameCountDown, "GameCountDown")

namespace {

void PlayEffect(const char* name) {
  KT::Sound::SoundManager::Instance().Play(name, KT::Sound::MuteType::SoundEff, false, 1.0f);
}

}  // namespace

void GameCountDown::Awake() {
  if (engine::Slider* slider = mSlider.Get()) slider->SetValue(1.0f);
}

void GameCountDown::OnCountDown(float time, float progress) {
  minute = static_cast<std::int32_t>(time / 60.0f);
  second = static_cast<std::int32_t>(std::fmod(time, 60.0f));
  // A clock already at 0 starts no warning. The flag drops before the coroutine starts, so later
  // calls within the last five seconds do not start a second one.
  if (time <= 5.0f && time != 0.0f && isWarning) {
    isWarning = false;
    if (engine::Animation* ani = sliaderAni.Get()) ani->Play("WarningAni");
    StartCoroutine(WarningSound(WARNING_SOUNDS));
  }
  if (engine::Slider* slider = mSlider.Get()) slider->SetValue(progress);
  if (engine::Image* fill = sliderFill.Get()) {
    engine::Sprite* sprite = progress >= 0.66f   ? slider_blue.Get()
                             : progress >= 0.33f ? slider_yellow.Get()
                                                 : slider_red.Get();
    if (fill->sprite.Get() != sprite) fill->sprite = sprite;
  }
}

engine::Routine GameCountDown::WarningSound(std::int32_t n) {
  // Called with 4, this sounds warnings at 0, 1, 2 and 3 s and the closing sound at 4 s.
  while (n > 0) {
    PlayEffect("SE_WARNING");
    co_await engine::WaitForSeconds{1.0f};
    n -= 1;
  }
  PlayEffect("SE_GAMEOVER");
}
