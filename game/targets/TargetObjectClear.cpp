/*
 * Empties a target's score zones and effect pools, stopping both animations before it lets go of
 * them.
 */
#include "engine/Animation/Animation.h"
#include "game/targets/TargetObject.h"

void TargetObject::ClearAll() {
  m_dicScoreColliders.clear();
  audioPool.clearAll();
  fxPool.clearAll();
  for (engine::Ref<engine::Animation>* anim : {&m_aniEventCtrl, &m_aniHitDeath}) {
    if (engine::Animation* a = anim->Get()) a->Stop();
    *anim = nullptr;
  }
  m_transArrowRoot = nullptr;
}
