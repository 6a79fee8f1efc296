// STAND-IN, until the target activation lands: a round start shows the target's object.
#include "game/targets/TargetObject.h"

void TargetObject::Activate() {
  if (engine::GameObject* go = m_objShape.Get()) go->SetActive(true);
}
