#include "game/targets/TargetManager.h"

#include <algorithm>

#include "game/targets/TargetController.h"

namespace {

bool IsPlain(const TargetObject* t) {
  const kelvo::TargetController* c = t->targetCtrl.Get();
  return !c || c->TcType == kelvo::TargetController::ObstacleType::None;
}

}  // namespace

std::shared_ptr<TargetManager> TargetManager::Instance(ShootMediator* mediator) {
  if (!mediator) return current_;
  current_ = std::make_shared<TargetManager>(mediator);
  return current_;
}

TargetObject* TargetManager::AddTarget(std::int32_t round, std::unique_ptr<TargetObject> target) {
  if (!target) return nullptr;
  target->mTargetMgr = this;
  target->mShootRound = round;
  return rounds_[round].emplace_back(std::move(target)).get();
}

std::vector<TargetObject*> TargetManager::GetRoundTargets(std::int32_t round) const {
  std::vector<TargetObject*> out;
  auto it = rounds_.find(round);
  if (it == rounds_.end()) return out;
  for (const auto& t : it->second) out.push_back(t.get());
  return out;
}

TargetObject* TargetManager::foundTarget(std::int32_t round, const engine::Collider* collider) const {
  if (!collider) return nullptr;
  for (TargetObject* t : GetRoundTargets(round))
    if (t->FindCollider(collider)) return t;
  return nullptr;
}

TargetObject* TargetManager::FindObject(std::int32_t round, std::int32_t id) const {
  for (TargetObject* t : GetRoundTargets(round))
    if (t->ID() == id) return t;
  return nullptr;
}

std::vector<TargetObject*> TargetManager::foundRealTarget(std::int32_t round) const {
  std::vector<TargetObject*> out = GetRoundTargets(round);
  std::erase_if(out, [](const TargetObject* t) { return !t->isRealTarget || t->IsDead(); });
  return out;
}

std::vector<TargetObject*> TargetManager::FoundObstacleTarget(std::int32_t round) const {
  std::vector<TargetObject*> out = GetRoundTargets(round);
  std::erase_if(out, [](const TargetObject* t) { return IsPlain(t); });
  return out;
}

bool TargetManager::checkRoundTarget(std::int32_t round) const {
  for (const TargetObject* t : GetRoundTargets(round)) {
    if (!t->isRealTarget || !IsPlain(t)) continue;
    const bool replacementToCome = t->m_targetData.DieRule == 4 && t->m_targetData.ReID > 0;
    if (!t->IsDead() || replacementToCome) return false;
  }
  return true;
}

bool TargetManager::isInteractive(std::int32_t round) const {
  const auto targets = GetRoundTargets(round);
  return std::any_of(targets.begin(), targets.end(), [](const TargetObject* t) { return !t->IsStopArrowMoving(); });
}

namespace {
void SwitchColliders(const std::vector<TargetObject*>& targets, bool on, bool passThroughOnly) {
  for (TargetObject* t : targets) {
    if (passThroughOnly && t->IsStopArrowMoving()) continue;
    for (engine::Collider* c : t->HitColliders()) c->SetEnabled(on);
  }
}
}  // namespace

void TargetManager::roundCollision(std::int32_t round, bool on) const { SwitchColliders(GetRoundTargets(round), on, false); }

void TargetManager::roundInteractiveCollision(std::int32_t round, bool on) const {
  SwitchColliders(GetRoundTargets(round), on, true);
}
