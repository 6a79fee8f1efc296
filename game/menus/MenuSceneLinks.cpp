/*
 * Finds which of two map view types, or which of two result panels, an object carries and forwards
 * the call to it. The candidates are tried in a fixed order and the first match takes the call, so
 * an object with both is served by the first type only.
 */
#include "game/menus/MenuSceneLinks.h"

#include "game/menus/BattleResultPanel.h"
#include "game/menus/WinOrLosePanel.h"
#include "game/menus/MapView.h"

engine::Component* MenuSceneLinks::FindMapView(engine::GameObject* map) {
  if (!map) return nullptr;
  if (auto* view = map->GetComponentInChildren<MapView>()) return view;
  return map->GetComponentInChildren<MapView1>();
}

bool MenuSceneLinks::ShowChallenge(engine::Component* mapView, std::vector<StageWrapperData>& levels,
                                   const engine::Action<StageWrapperData*>& worker) {
  // The cast picks the overload owner at run time; a null mapView fails both casts and ends in
  // false.
  if (auto* view = dynamic_cast<MapView*>(mapView)) {
    view->showChallenge(levels, worker);
    return true;
  }
  if (auto* view = dynamic_cast<MapView1*>(mapView)) {
    view->showChallenge(levels, worker);
    return true;
  }
  return false;
}

// The result panel the menu scene placed answers: the battle result panel, or the win-or-lose panel.
bool MenuSceneLinks::ShowWinOrLose(engine::GameObject* panel, const KT::Data::PlayerShootParam& result,
                                   const engine::Action<>& job) {
  if (!panel) return false;
  if (BattleResultPanel* view = panel->GetComponentInChildren<BattleResultPanel>(true)) {
    view->ShowWinOrLose(result, job);
    return true;
  }
  if (WinOrLosePanel* winOrLose = panel->GetComponentInChildren<WinOrLosePanel>()) {
    winOrLose->showWinOrLose(result, job);
    return true;
  }
  return false;
}
