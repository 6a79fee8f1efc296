/*
 * Turns a tap on the pause button into the facade's quit notification; without a facade the tap
 * does nothing.
 */
#include "game/shooting/BattleWidgets.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/data/PlayerInfo.h"
#include "game/targets/TargetObject.h"

BOLTMERE_REGISTER_COMPONENT(PauseManager, "PauseManager")

void PauseManager::Start() {
  // A btn that is already set is kept; the lookup is only the fallback.
  if (!btn) btn = GetGameObject()->GetComponent<engine::Button>();
  if (engine::Button* b = btn.Get()) b->onClick.AddListener(engine::Action<>(this, &PauseManager::QuitGame));
}

void PauseManager::QuitGame() {
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance()) facade->Send<Events::Quit>();
}
