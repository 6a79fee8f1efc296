/*
 * Blinks a battle hint from a coroutine, which is also where a quit is served. tryShowTips fills
 * the hint and starts spark, which steps through fades and waits; interrupt only raises
 * bInterrupt, and spark reads it between waits, hides the hint and then calls doQuitWork.
 */
#include "game/shooting/TouchTipsManager.h"

#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"

BOLTMERE_REGISTER_COMPONENT(TouchTipsManager, "TouchTipsManager")

void TouchTipsManager::FindParts() {
  engine::RectTransform* rect = touchTipsRect.Get();
  if (!rect) return;
  if (!hint_)
    if (engine::Transform* parent = rect->GetParent()) hint_ = parent->GetGameObject();
  if (!image_) image_ = rect->GetGameObject()->GetComponent<engine::Image>();
  // -1 marks a height not read yet; after the first read the value is kept.
  if (screenHeight_ < 0.0f) screenHeight_ = static_cast<float>(engine::Screen::GetHeight());
}

void TouchTipsManager::tryShowTips(glm::vec2 screenPosition) {
  FindParts();
  if (screenPosition.y < screenHeight_ / 2.0f) return;
  if (engine::GameObject* h = hint_.Get()) h->SetActive(true);
  if (engine::Text* t = txtTips.Get()) t->SetText(TIP_TEXT);
  StartCoroutine(spark(BLINK_SECONDS));
}

void TouchTipsManager::Fade(float alpha, float dur) {
  if (engine::Image* image = image_.Get()) engine::Tween::Fade(image, alpha, dur);
}

engine::Routine TouchTipsManager::spark(float dur) {
  FindParts();
  isAnimated = true;
  if (engine::Image* image = image_.Get()) image->color = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
  int count = 0;
  Fade(1.0f, dur);
  co_await engine::WaitForSeconds{dur};
  for (;;) {
    if (bInterrupt) break;
    Fade(0.5f, dur);
    co_await engine::WaitForSeconds{dur};
    if (bInterrupt) break;
    // Counts the dim halves: leaving at count 4 gives four bright and four dim waits, 8 x 0.5 s =
    // 4 s.
    if (++count > 3) break;
    Fade(1.0f, dur);
    co_await engine::WaitForSeconds{dur};
  }
  if (bInterrupt) co_await engine::WaitForSeconds{0.1f};
  if (engine::GameObject* h = hint_.Get()) h->SetActive(false);
  isAnimated = false;
  if (bInterrupt && doQuitWork) doQuitWork();
}
