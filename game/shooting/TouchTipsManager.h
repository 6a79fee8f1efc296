#pragma once
// The battle's hint "Best Control Area": a touch in the upper half of the screen shows it and
// makes it blink four times (8 x 0.5 s); a battle quit interrupts the blink within 0.1 s plus
// the running wait, hides the hint and then runs the quit work it was given.
#include <glm/vec2.hpp>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

class TouchTipsManager : public engine::Component {
 public:
  static constexpr const char* TIP_TEXT = "Best Control Area";
  static constexpr float BLINK_SECONDS = 0.5f;

  template <class V>
  void Visit(V& v) {
    v("touchTipsRect", touchTipsRect);
    v("txtTips", txtTips);
  }

  void tryShowTips(glm::vec2 screenPosition);
  void interrupt() { bInterrupt = true; }
  engine::Routine spark(float dur);

  engine::Ref<engine::RectTransform> touchTipsRect;
  engine::Ref<engine::Text> txtTips;
  bool isAnimated = false;
  bool bInterrupt = false;
  engine::Action<> doQuitWork;

 private:
  void FindParts();
  void Fade(float alpha, float dur);

  engine::Ref<engine::GameObject> hint_;
  engine::Ref<engine::Image> image_;
  float screenHeight_ = -1.0f;
};
