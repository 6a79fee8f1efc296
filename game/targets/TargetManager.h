#pragma once
// LEAST FORMS, until the targets land: the target types and the target manager's round
// lookups under their real names, with only the members the battle data source and the
// battle mediator use. The manager holds the targets it is given by round (nothing builds
// them from the tables yet); the lookups answer over those. The targets code replaces this
// file.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "game/data/BattleEnums.h"
#include "game/data/TargetDataDefine.h"

class ShootMediator;

// A target's behaviour component; the battle mediator calls the miss and the three
// congratulation reactions.
class AnimationPlayer : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  virtual void MissAction() {}
  virtual void CongratulateAction() {}
  virtual void CongratulateHighAction() {}
  virtual void CongratulateClapAction() {}
};

// A target that drops to the ground when it dies (its landing may end the match).
class DropDownTarget : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V&) {}
};

// The shape of a placed target; its behaviour component.
class TargetData : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("targetDataID", targetDataID);
  }
  std::int32_t targetDataID = 0;
  engine::Ref<AnimationPlayer> aniPlayer;
};

namespace kelvo {

// The controller of a target with hit zones.
class TargetController : public engine::Component {
 public:
  enum class ObstacleType : std::int32_t { None = 0, Woman = 1, Bee = 2, OilDrum = 3 };
  template <class V>
  void Visit(V&) {}
  // The ring score of the hit zone a collider belongs to; the least form scores every zone
  // of the target alike.
  std::int32_t GetScore(const engine::Collider*) const { return zoneScore; }
  ObstacleType TcType = ObstacleType::None;
  bool IsCrownTarget = false;
  std::int32_t zoneScore = 10;
  engine::Action<> OnAutoDestory;
};

}  // namespace kelvo

// One placed target node.
class TargetObject : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}

  std::int32_t ID = 0;
  engine::Ref<kelvo::TargetController> targetCtrl;
  bool IsDead = false;
  bool isRealTarget = false;
  engine::Ref<TargetData> m_shape;
  engine::Ref<engine::Transform> m_transArrowRoot;
  const kelvo::TargetDataDefine* m_targetData = nullptr;
  // The target's hit colliders.
  std::vector<engine::Ref<engine::Collider>> colliders;
  // How close the shot camera may follow onto this target.
  TrackDis_Status distanceLimist = TrackDis_Status::None;
  // A shot stops at this target (false: the shot passes through it).
  bool IsStopArrowMoving() const { return stopsArrow; }
  bool stopsArrow = true;

  // The aim controller's nearest-target search reads these two.
  float radius() const { return 1.8f; }
  engine::Transform* transCenter() const { return GetTransform(); }
};

// The level's targets by round.
class TargetManager {
 public:
  // With a mediator: a new manager bound to it, kept as the current one. With null: the
  // current one (null before the first battle).
  static std::shared_ptr<TargetManager> Instance(ShootMediator* mediator);
  static void ResetInstance() { current_.reset(); }

  // Puts a target at the end of a round's list (the builder's job once the targets land).
  void AddTarget(std::int32_t round, TargetObject* target);

  // The first target of the round whose colliders include the collider; null when none.
  TargetObject* foundTarget(std::int32_t round, const engine::Collider* collider) const;
  // The round's target of that ID; null also for an unknown or empty round.
  TargetObject* FindObject(std::int32_t round, std::int32_t id) const;
  // The round's live real targets in round order; empty for an unknown round.
  std::vector<TargetObject*> foundRealTarget(std::int32_t round) const;
  // The round's targets whose controller is of a type other than None, in round order.
  std::vector<TargetObject*> FoundObstacleTarget(std::int32_t round) const;
  std::vector<TargetObject*> GetRoundTargets(std::int32_t round) const;
  // Cleared: the round has no targets, or every real target of it without a controller or
  // with a controller of type None is dead.
  bool checkRoundTarget(std::int32_t round) const;
  // The round has a target that lets shots pass.
  bool isInteractive(std::int32_t round) const;
  // Switches the colliders of the round's targets on or off: all of them, or only those of
  // the targets that let shots pass.
  void roundCollision(std::int32_t round, bool on) const;
  void roundInteractiveCollision(std::int32_t round, bool on) const;

  ShootMediator* mediator = nullptr;

 private:
  std::map<std::int32_t, std::vector<engine::Ref<TargetObject>>> rounds_;
  static inline std::shared_ptr<TargetManager> current_;
};

// The level row's round list: target-group id -> round index.
struct RoundTarget {
  // "a&b|c" -> {a: 0, b: 0, c: 1}; empty pieces are skipped but counted; items that are not
  // integers are skipped. An id listed twice keeps its first round (logged).
  static std::map<std::int32_t, std::int32_t> GetRoundTargetDict(std::string_view text);
};
