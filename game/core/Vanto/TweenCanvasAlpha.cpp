/*
 * Awake finds or adds the canvas group and puts it at the starting alpha; Update then asks the
 * shared tween clock for progress and maps it through the curve to an alpha. Whether the group
 * blocks ray casts is settled at the start and at the end, not during the fade.
 */
#include "game/core/Vanto/TweenCanvasAlpha.h"

#include <glm/common.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(Vanto::TweenCanvasAlpha, "Vanto::TweenCanvasAlpha")

namespace Vanto {

namespace {
void SetAlpha(engine::CanvasGroup* group, float alpha, bool updateBlocking) {
  group->SetAlpha(alpha);
  if (updateBlocking) group->blocksRaycasts = alpha != 0.0f;
}
}  // namespace

void TweenCanvasAlpha::Awake() {
  if (!canvasGroup) {
    auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>();
    canvasGroup = group ? group : GetGameObject()->AddComponent<engine::CanvasGroup>();
  }
  SetAlpha(canvasGroup.Get(), from, true);
  if (playOnAwake) Play();
}

void TweenCanvasAlpha::Update() {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group || animationCurve.length() == 0) return;
  Progress p;
  if (!Advance(delay, during, p)) return;
  if (p.elapsed < during) {
    SetAlpha(group, glm::mix(from, to, animationCurve.Evaluate(p.fraction)), false);
    return;
  }
  // The end is set exactly, whatever the last frame's fraction was. Fading from 1 to 0 on the
  // linear curve gives 0 forward, which stops blocking; in reverse the curve is read at 0, which
  // gives 1 and blocks.
  SetAlpha(group, glm::mix(from, to, animationCurve.Evaluate(mReverse ? 0.0f : 1.0f)), true);
  mDoUpdate = false;
}

}  // namespace Vanto
