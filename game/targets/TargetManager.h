#pragma once
// Owns every target of the level being played: builds them from the level's rows into trees
// filed by round (distance marks in round -1), links successors, shuffles the random groups,
// places the miss catcher, and runs the rounds (activation, replacements, the random group,
// the cleared test, collider switching, pause and speed) and the lookups other code finds
// targets with. One per battle load, made by the battle view through Instance(mediator); the
// previous manager's targets are destroyed then. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Collider.h"
#include "game/data/TargetDataDefine.h"
#include "game/data/TargetGroupDefine.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/loading/IBaseField.h"
#include "game/targets/MissCollider.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetObject.h"
#include "game/core/RunState.h"

class IBaseField;
class RandomGenerator;
class TargetMediator;

class TargetManager : public CachedManager {
 public:
  // Depth (world z) of the miss catcher behind the farthest target.
  static constexpr float MISS_DISTANCE = 130.0f;

  explicit TargetManager(TargetMediator* battleMediator = nullptr);
  ~TargetManager();
  TargetManager(const TargetManager&) = delete;
  TargetManager& operator=(const TargetManager&) = delete;

  // With a mediator: a new manager bound to it, kept as the current one; the previous one's
  // target objects are destroyed. With null: the current one (null before the first battle).
  static std::shared_ptr<TargetManager> Instance(TargetMediator* mediator);

  // --- loading ---
  // Builds the level's targets: the distance marks of `markText`, every row of target group
  // `groupId` with its children and successors (each tree in the round the level row gives
  // its row, else 0), shadows and greyed marks, successor links, the random shuffle, and the
  // miss catcher MISS_DISTANCE behind the farthest target. Bad rows are logged and skipped.
  // A second load replaces what the first one built (its target objects are destroyed).
  void load(std::int32_t groupId, const std::string& markText, IBaseField* field);
  void LoadMarkTargets(const std::string& markText);
  // One node (under `parent`, the target root when null) and its children; null when the row
  // does not build.
  TargetObject* LoadTree(TargetObject* father, const kelvo::TargetDataDefine* row, engine::Transform* parent,
                         std::int32_t round, const std::string& markText);
  // The row's tree, then the trees of its successor chain (DieRule 1 or 2), all with the same
  // father, parent and round. A chain or a child naming a row already being built, and a
  // DieRule of no known kind, end the chain with one data error.
  void smartLoadTree(TargetObject* father, const kelvo::TargetDataDefine* row, engine::Transform* parent,
                     std::int32_t round, const std::string& markText);
  // The group rows of the group named by `groupIds` (one of several "a,b,c" drawn by
  // position `drawIndex` of the generator), in table order; empty when none.
  static std::vector<const kelvo::TargetGroupDefine*> GetTargetIDs(const std::string& groupIds,
                                                                   RandomGenerator& generator,
                                                                   std::int32_t drawIndex);
  // The node under which the row's i-th child hangs.
  engine::Transform* parentTransNode(const kelvo::TargetDataDefine& row, TargetObject* node,
                                     std::size_t i) const;
  void postProcessIfLoadFinished(const std::string& markText, IBaseField* field);
  // Shadows and greyed mark for one node built after loading.
  void PostProcessTargetReborn(TargetObject* node, const std::string& markText);
  void sortRandomTargets();
  // Takes the node out of `targets` and the round's two lists (its children stay); nothing
  // when `targets` does not hold it. The node itself lives on with the manager.
  void RemoveTree(std::int32_t round, TargetObject* node);
  float GetGroundHeight() const;
  static bool IsKeyTarget(const std::string& templateName);
  engine::GameObject* DistanceShadow();
  float Max_Target_Z() const { return maxTargetZ_; }
  void Max_Target_Z(float z) { maxTargetZ_ = z; }
  float Min_Target_Z() const { return minTargetZ_; }
  void Min_Target_Z(float z) { minTargetZ_ = z; }
  float get_Max_Tractor_Z() const { return maxTargetZ_ + 20.0f; }

  // Files a node built elsewhere at the end of a round's lists (the random list too when its
  // Attrib has ShowRandomOne) and keeps it; the node's manager becomes this one. Returns the
  // node; null is ignored.
  TargetObject* AddTarget(std::int32_t round, std::unique_ptr<TargetObject> target);

  // --- rounds ---
  // Activates the round's members (those present at the call), then drops the ones that were
  // dead with DieRule 4 (their replacements came with the activation), then shows the next
  // member of the round's random group and sets the others waiting.
  void showRoundTarget(std::int32_t round);
  void ActiveCoadjutress(std::int32_t round);
  // Cleared: no real target of the round without a controller or with a controller of type
  // None is live, or dead with a replacement still to come (DieRule 4 and a ReID above 0).
  // An absent round is cleared.
  bool checkRoundTarget(std::int32_t round) const;
  // On: every member's hit colliders on. Off does nothing (the shot switches them).
  void roundCollision(std::int32_t round, bool enable) const;
  // The hit colliders of the members that let shots pass, on or off.
  void roundInteractiveCollision(std::int32_t round, bool enable) const;
  // The round has a member that lets shots pass.
  bool isInteractive(std::int32_t round) const;
  void StopRoundAnim(std::int32_t round) const;
  void PauseRoundAnim(std::int32_t round) const;
  void ChangeRoundAnimSpeed(std::int32_t round, float ratio) const;
  void SetDestroyDelay(std::int32_t round) const;
  // Pauses (0) or resumes (1) the live members' control animations. The countdowns of real
  // controller targets are switched off either way; TargetObject::PauseDelayTarget(false)
  // switches them on again.
  void OnPauseOrStart(std::int32_t round, float pauseFactor) const;

  // --- lookups (over a copy of the round's list) ---
  // The first member that owns the collider as a hit zone; null when none.
  TargetObject* foundTarget(std::int32_t round, const engine::Collider* collider) const;
  // The first member of that ID; null also for an unknown or empty round.
  TargetObject* FindObject(std::int32_t round, std::int32_t id) const;
  // The live real members in round order; empty for an unknown round.
  std::vector<TargetObject*> foundRealTarget(std::int32_t round) const;
  // The members whose controller is of a type other than None, in round order.
  std::vector<TargetObject*> FoundObstacleTarget(std::int32_t round) const;
  std::vector<TargetObject*> FoundPromptTarget(std::int32_t round) const;
  // A copy of the round's list (empty for an unknown round).
  std::vector<TargetObject*> GetRoundTargets(std::int32_t round) const;
  // Carries the live members of every earlier round into this one; earlier rounds keep their
  // dead. Logs an error for a round without list.
  void ResetRoundTargets(std::int32_t round);
  const std::vector<TargetObject*>& GetAllTargets() const { return targets; }
  void PlayFlashAni() const;
  void ClearAll();
  void DestroyAllBuild();
  void PrintRoundTargets() const {}
  void ResetTargetParent() {}

  std::vector<TargetObject*> targets;
  std::map<std::int32_t, std::vector<TargetObject*>> roundTargets;
  std::map<std::int32_t, std::vector<TargetObject*>> roundRandomTargets;
  std::int32_t mCurRandomIdx = 0;
  TargetMediator* mediator = nullptr;
  IBaseField* mFieldEnv = nullptr;
  engine::Ref<MissCollider> missColl;

 private:
  engine::Transform* TargetRoot() const;
  void DestroyTargetObjects();
  void ResetDepthBounds();
  bool LinksBack(TargetObject* node, TargetObject* candidate) const;

  float maxTargetZ_ = 0.0f;
  float minTargetZ_ = 0.0f;
  engine::Ref<engine::GameObject> _distanceShadow;
  // Every node ever built or handed in, alive until the manager goes: lists above only point
  // into it, so a node taken off the lists while something walks them stays valid.
  std::vector<std::unique_ptr<TargetObject>> owned_;
  // Rows whose tree is being built right now (the child recursion's cycle guard).
  std::set<std::int32_t> building_;
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    std::shared_ptr<TargetManager> current_{};
  };
  static std::shared_ptr<TargetManager>& current_() { return RunState::Get<RunValues>().current_; }
};
