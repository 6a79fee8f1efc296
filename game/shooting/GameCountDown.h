#pragma once
// The time-limit bar in the battle scene of a timed level: the battle view hands it the whole
// seconds left and the share of time left every frame its clock runs. The bar turns blue,
// yellow, red by the share and, in the last five seconds, plays its warning clip and sounds a
// warning each second, then the game-over sound; the warning comes once per component life.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Sprite.h"

class GameCountDown : public engine::Component {
 public:
  static constexpr std::int32_t WARNING_SOUNDS = 4;

  template <class V>
  void Visit(V& v) {
    v("mSlider", mSlider);
    v("slider_red", slider_red);
    v("slider_yellow", slider_yellow);
    v("slider_blue", slider_blue);
    v("sliderFill", sliderFill);
    v("sliaderAni", sliaderAni);
  }

  void Awake() override;
  // time: whole seconds left; progress: share of the time left (0..1).
  void OnCountDown(float time, float progress);

  engine::Ref<engine::Slider> mSlider;
  engine::Ref<engine::Sprite> slider_red, slider_yellow, slider_blue;
  engine::Ref<engine::Image> sliderFill;
  std::int32_t minute = 0, second = 0;  // the split of the seconds left; not shown
  bool isWarning = true;                // true until the warning has been given
  engine::Ref<engine::Animation> sliaderAni;

 private:
  engine::Routine WarningSound(std::int32_t n);
};
