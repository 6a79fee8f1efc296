/*
 * Poses the guide figure by firing an animator trigger whose name ends in the step number.
 */
#include "game/menus/GuideModelCtrl.h"

#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(GuideModelCtrl, "GuideModelCtrl")

void GuideModelCtrl::SetModelState(int order) {
  if (order < 1 || order > 3) return;
  auto* animator = GetComponentInChildren<engine::Animator>(true);
  // Adding the step to '0' makes one digit, so 2 gives "Guide_2".
  if (animator) animator->SetTrigger(std::string("Guide_").append(1, static_cast<char>('0' + order)));
}
