#pragma once
// LEAST FORM, until the level's target loading lands: the owner of a level's target nodes
// with the asset cache it derives from, the battle mediator its nodes reach, and the
// real-target query of a round that the wave HUD's data needs. Nothing loads targets yet, so
// every round has none.
#include <cstdint>
#include <vector>

#include "game/loading/EquipPrefabLoader.h"
#include "game/targets/TargetObject.h"

class ShootMediator;

class TargetManager : public CachedManager {
 public:
  explicit TargetManager(ShootMediator* battleMediator = nullptr) : mediator(battleMediator) {}

  // The round's live real targets in round order; empty for an unknown round.
  std::vector<TargetObject*> foundRealTarget(std::int32_t) const { return {}; }

  ShootMediator* mediator = nullptr;
};
