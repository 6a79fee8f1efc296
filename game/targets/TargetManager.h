#pragma once
// LEAST FORM, until the level's target loading lands: the owner of a level's target nodes by
// round, with the asset cache it derives from, the battle mediator its nodes reach, and the
// round lookups the battle mediator and the wave HUD's data use. Nothing loads targets from
// the tables yet: a round holds the nodes it is given (`AddTarget`), and the lookups answer
// over those.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Physics/Collider.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/targets/IBaseField.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetObject.h"

class ShootMediator;

class TargetManager : public CachedManager {
 public:
  explicit TargetManager(ShootMediator* battleMediator = nullptr) : mediator(battleMediator) {}

  // With a mediator: a new manager bound to it, kept as the current one. With null: the
  // current one (null before the first battle).
  static std::shared_ptr<TargetManager> Instance(ShootMediator* mediator);
  static void ResetInstance() { current_.reset(); }

  // Puts a node at the end of a round's list and keeps it (the loader's job once it lands);
  // the node's manager becomes this one. Returns the node; null is ignored.
  TargetObject* AddTarget(std::int32_t round, std::unique_ptr<TargetObject> target);

  // Builds the level's targets (round-factor group id, mark text, the field plug-in).
  void load(std::int32_t levelId, const std::string& mark, IBaseField* field);
  // Starts a round: activates its targets.
  void showRoundTarget(std::int32_t round);
  // Round 0 only: activates its first Woman obstacle.
  void ActiveCoadjutress(std::int32_t round);

  // The first target of the round that owns the collider as a hit zone; null when none.
  TargetObject* foundTarget(std::int32_t round, const engine::Collider* collider) const;
  // The round's first target of that ID; null also for an unknown or empty round.
  TargetObject* FindObject(std::int32_t round, std::int32_t id) const;
  // The round's live real targets in round order; empty for an unknown round.
  std::vector<TargetObject*> foundRealTarget(std::int32_t round) const;
  // The round's targets whose controller is of a type other than None, in round order.
  std::vector<TargetObject*> FoundObstacleTarget(std::int32_t round) const;
  std::vector<TargetObject*> GetRoundTargets(std::int32_t round) const;
  // Cleared: no real target of the round without a controller or with a controller of type
  // None is live, or dead with a replacement still to come (DieRule 4 and a ReID above 0).
  bool checkRoundTarget(std::int32_t round) const;
  // The round has a target that lets shots pass.
  bool isInteractive(std::int32_t round) const;
  // Switches the colliders of the round's targets on or off: all of them, or only those of
  // the targets that let shots pass.
  void roundCollision(std::int32_t round, bool on) const;
  void roundInteractiveCollision(std::int32_t round, bool on) const;

  ShootMediator* mediator = nullptr;
  // The farthest z of a placed target, the nearest of a placed real target (0 before any).
  float Max_Target_Z = 0.0f;
  float Min_Target_Z = 0.0f;
  // The farthest z the shot camera follows to.
  float get_Max_Tractor_Z() const { return Max_Target_Z + 20.0f; }
  // Pauses the animations of the round's targets (TargetManagerStandIn.cpp).
  void PauseRoundAnim(std::int32_t round) const;

  // STAND-INS (TargetManagerStandIn.cpp) until the level loading lands: LoadTree builds the
  // row's node alone (no children) under `parent` (the target root when null) into the round;
  // PostProcessTargetReborn does nothing; RemoveTree takes the node out of the round and keeps
  // it alive.
  TargetObject* LoadTree(TargetObject* father, const kelvo::TargetDataDefine* row, engine::Transform* parent,
                         std::int32_t round, const std::string& markText);
  void PostProcessTargetReborn(TargetObject* node, const std::string& markText);
  void RemoveTree(std::int32_t round, TargetObject* node);

 private:
  std::map<std::int32_t, std::vector<std::unique_ptr<TargetObject>>> rounds_;
  std::vector<std::unique_ptr<TargetObject>> removedStandIn_;
  static inline std::shared_ptr<TargetManager> current_;
};
