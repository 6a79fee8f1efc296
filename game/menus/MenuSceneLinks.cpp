#include "game/menus/MenuSceneLinks.h"

#if __has_include("game/menus/MapView.h")
#include "game/menus/MapView.h"
#define BOLTMERE_HAS_MAP_VIEW 1
#endif
#if __has_include("game/menus/BattleResultPanel.h")
#include "game/menus/BattleResultPanel.h"
#define BOLTMERE_HAS_RESULT_PANEL 1
#endif

engine::Component* MenuSceneLinks::FindMapView(engine::GameObject* map) {
#ifdef BOLTMERE_HAS_MAP_VIEW
  return map ? map->GetComponentInChildren<MapView>() : nullptr;
#else
  (void)map;
  return nullptr;
#endif
}

bool MenuSceneLinks::ShowChallenge(engine::Component* mapView, std::vector<StageWrapperData>& levels,
                                   const engine::Action<StageWrapperData*>& worker) {
#ifdef BOLTMERE_HAS_MAP_VIEW
  auto* view = dynamic_cast<MapView*>(mapView);
  if (!view) return false;
  view->showChallenge(levels, worker);
  return true;
#else
  (void)mapView, (void)levels, (void)worker;
  return false;
#endif
}

bool MenuSceneLinks::ShowWinOrLose(engine::GameObject* panel, const KT::Data::PlayerShootParam& result,
                                   const engine::Action<>& job) {
#ifdef BOLTMERE_HAS_RESULT_PANEL
  auto* view = panel ? panel->GetComponentInChildren<BattleResultPanel>() : nullptr;
  if (!view) return false;
  view->ShowWinOrLose(result, job);
  return true;
#else
  (void)panel, (void)result, (void)job;
  return false;
#endif
}
