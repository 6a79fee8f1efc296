/*
 * Runs a sprite list through an image with one coroutine, which is tied to the object being
 * active.
 */
#include "game/menus/FrameAnim.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(FrameAnim, "FrameAnim")

void FrameAnim::PlayAnimation() {
  if (!image) {
    image = GetComponent<engine::Image>();
    engine::Log::Error("pls cfg image");
  }
  if (animationSprites.empty()) {
    engine::Log::Error("pls cfg animationSprites");
    return;
  }
  // Comes before the start of Frames, because an inactive object ends its routines.
  GetGameObject()->SetActive(true);
  StartCoroutine(Frames());
}

void FrameAnim::StopAnimation() {
  if (!IsDestroyed()) GetGameObject()->SetActive(false);
}

void FrameAnim::OnDestroy() { StopAnimation(); }

engine::Routine FrameAnim::Frames() {
  // The count is fixed here; the second loop bound stops early if the list shrinks during a wait.
  const std::size_t n = animationSprites.size();
  for (std::size_t i = 0; i < n && i < animationSprites.size(); ++i) {
    if (engine::Image* img = image.Get()) img->sprite = animationSprites[i];
    if (i + 1 == n) StopAnimation();  // ends this routine with the object
    co_await engine::WaitForSeconds{delayTime};
  }
}
