#include "game/targets/TargetManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/Core/Log.h"

std::shared_ptr<TargetManager> TargetManager::Instance(ShootMediator* mediator) {
  if (!mediator) return current_;
  current_ = std::make_shared<TargetManager>();
  current_->mediator = mediator;
  return current_;
}

void TargetManager::AddTarget(std::int32_t round, TargetObject* target) {
  if (target) rounds_[round].emplace_back(target);
}

std::vector<TargetObject*> TargetManager::GetRoundTargets(std::int32_t round) const {
  std::vector<TargetObject*> out;
  auto it = rounds_.find(round);
  if (it == rounds_.end()) return out;
  for (const auto& ref : it->second)
    if (TargetObject* t = ref.Get()) out.push_back(t);
  return out;
}

TargetObject* TargetManager::foundTarget(std::int32_t round, const engine::Collider* collider) const {
  if (!collider) return nullptr;
  for (TargetObject* t : GetRoundTargets(round))
    for (const auto& c : t->colliders)
      if (c.Get() == collider) return t;
  return nullptr;
}

TargetObject* TargetManager::FindObject(std::int32_t round, std::int32_t id) const {
  for (TargetObject* t : GetRoundTargets(round))
    if (t->ID == id) return t;
  return nullptr;
}

std::vector<TargetObject*> TargetManager::foundRealTarget(std::int32_t round) const {
  std::vector<TargetObject*> out = GetRoundTargets(round);
  std::erase_if(out, [](const TargetObject* t) { return !t->isRealTarget || t->IsDead; });
  return out;
}

std::vector<TargetObject*> TargetManager::FoundObstacleTarget(std::int32_t round) const {
  std::vector<TargetObject*> out = GetRoundTargets(round);
  std::erase_if(out, [](const TargetObject* t) {
    const kelvo::TargetController* c = t->targetCtrl.Get();
    return !c || c->TcType == kelvo::TargetController::ObstacleType::None;
  });
  return out;
}

bool TargetManager::checkRoundTarget(std::int32_t round) const {
  for (const TargetObject* t : GetRoundTargets(round)) {
    const kelvo::TargetController* c = t->targetCtrl.Get();
    const bool plain = !c || c->TcType == kelvo::TargetController::ObstacleType::None;
    if (t->isRealTarget && plain && !t->IsDead) return false;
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
    for (const auto& c : t->colliders)
      if (engine::Collider* col = c.Get()) col->SetEnabled(on);
  }
}
}  // namespace

void TargetManager::roundCollision(std::int32_t round, bool on) const { SwitchColliders(GetRoundTargets(round), on, false); }

void TargetManager::roundInteractiveCollision(std::int32_t round, bool on) const {
  SwitchColliders(GetRoundTargets(round), on, true);
}

std::map<std::int32_t, std::int32_t> RoundTarget::GetRoundTargetDict(std::string_view text) {
  std::map<std::int32_t, std::int32_t> out;
  std::int32_t round = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t bar = std::min(text.find('|', start), text.size());
    std::string_view piece = text.substr(start, bar - start);
    while (!piece.empty()) {
      const std::size_t amp = std::min(piece.find('&'), piece.size());
      const std::string_view item = piece.substr(0, amp);
      std::int32_t id = 0;
      auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
      if (ec == std::errc() && end == item.data() + item.size() && !out.emplace(id, round).second)
        engine::Log::Warning(std::string("RoundTarget: target group ") + std::to_string(id) +
                             " is listed twice; it stays in round " + std::to_string(out[id]));
      piece.remove_prefix(std::min(amp + 1, piece.size()));
    }
    ++round;
    start = bar + 1;
  }
  return out;
}
