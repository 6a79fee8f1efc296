// STAND-IN bodies of the manager calls the targets make after loading (replacements and
// removal), until the level loading lands with the real ones.
#include <algorithm>

#include "game/shooting/ShootMediator.h"
#include "game/targets/AnimationPlayer.h"
#include "game/shooting/ShootView.h"
#include "game/targets/TargetManager.h"

// Gives a replacement target a place to hang: without an explicit parent it goes under the battle
// view's transTarget. With no mediator or no view the parent stays null and is handed to GetTarget
// that way.
TargetObject* TargetManager::LoadTree(TargetObject* father, const kelvo::TargetDataDefine* row,
                                      engine::Transform* parent, std::int32_t round, const std::string& markText) {
  if (!parent) {
    BaseShootView* view = mediator ? mediator->baseView() : nullptr;
    parent = view ? view->transTarget.Get() : nullptr;
  }
  return AddTarget(round, TargetObject::GetTarget(father, round, mediator, row, parent, markText, this));
}

void TargetManager::PostProcessTargetReborn(TargetObject*, const std::string&) {}

void TargetManager::RemoveTree(std::int32_t round, TargetObject* node) {
  auto it = rounds_.find(round);
  if (it == rounds_.end()) return;
  auto& list = it->second;
  auto found = std::find_if(list.begin(), list.end(), [node](const auto& t) { return t.get() == node; });
  if (found == list.end()) return;
  // Ownership moves to removedStandIn_ before the slot is erased. Erasing the slot first would
  // destroy the node, and every Ref to it would read null from then on.
  removedStandIn_.push_back(std::move(*found));
  list.erase(found);
}

void TargetManager::PauseRoundAnim(std::int32_t round) const {
  for (TargetObject* t : GetRoundTargets(round))
    if (AnimationPlayer* p = t ? t->aniPlayer.Get() : nullptr) p->PauseAnimation();
}
