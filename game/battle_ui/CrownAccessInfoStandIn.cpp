/*
 * Finds the crown widget on the score display's object or its children.
 */
#include "game/battle_ui/CrownAccessInfoStandIn.h"

#include "game/battle_ui/BattleWidgets.h"

CrownAccessInfo* CrownAccessInfoOf(ScoreInfo* scoreView) {
  return scoreView ? scoreView->GetGameObject()->GetComponentInChildren<CrownAccessInfo>() : nullptr;
}
