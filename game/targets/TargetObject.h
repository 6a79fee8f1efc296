#pragma once
// One placed target of a level: ties a TargetData row to the object instantiated from its
// template, the template's components, its hit zones, life and death state, animations, and
// its links to a father and a successor. Owned by the level's TargetManager; components and
// other code keep it by Ref<TargetObject>, which reads null once the node is gone.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Core/Routine.h"
#include "game/core/KT/Framework/Fiber.h"
#include "game/data/TargetDataDefine.h"
#include "game/targets/TargetAttribs.h"
#include "game/targets/TargetAudioPool.h"
#include "game/targets/TargetEventAnimClip.h"
#include "game/targets/TargetFx.h"
#include "game/core/RunState.h"

class AnimationPlayer;
class RoleHaemalStrandCtrl;
class ShootData;
class TargetMediator;
class ShootResult;
class TargetData;
class TargetManager;
class TargetRendererGather;
class TambroDropArmController;
class destruction;
namespace kelvo {
class TargetController;
}

class TargetObject : public engine::Object {
 public:
  TargetObject();

  // Builds the node of row `row` from its template under `parent`: components, hit zones,
  // clips, animator, placement scaled by the level's field of view; hidden unless it is a
  // distance mark. Null, with one error naming the row, when the row or its template cannot
  // be built (no row, a template name that leaves the content root, no template, no
  // TargetData on it, fewer than three numbers in TargetPos or TargetRot).
  static std::unique_ptr<TargetObject> GetTarget(TargetObject* father, std::int32_t round, TargetMediator* mediator,
                                                 const kelvo::TargetDataDefine* row, engine::Transform* parent,
                                                 const std::string& markText, TargetManager* manager);

  void InitInfo(const kelvo::TargetDataDefine& row, engine::GameObject* obj, TargetManager* manager,
                std::int32_t round, const std::vector<std::string>& openList,
                const std::vector<std::string>& moveList);
  // Hit zones of a node without controller: colliders named k (a decimal integer) get score
  // index k - 1 and start switched off.
  void InitData(TargetMediator* mediator);
  // Hit zones of a controller node: its entries start switched off; a score of 0 or more
  // makes a real target. Binds the controller's OnAutoDestory to the battle mediator.
  void InitData();
  // `node`'s animation component (added when missing, automatic play off) with the clip
  // "Prefabs/AnimationClips/" + clipName added under `alias` (its own name when empty). With
  // Attrib exactly 128 and no alias the clip becomes the default and plays by itself.
  engine::Animation* findAnimationClip(engine::GameObject* node, const std::string& clipName, TargetManager* manager,
                                       const std::string& alias);
  void FindArrowRoot(const std::string& name);
  // True when the collider is one of the node's hit zones: a zone of m_dicScoreColliders
  // for a node without controller, the collider of a controller entry otherwise.
  bool FindCollider(const engine::Collider* collider) const;
  // Every hit collider of the target: the controller's zones, else the score zones.
  std::vector<engine::Collider*> HitColliders() const;
  // A shot stops in this target (false: it passes through).
  bool IsStopArrowMoving() const { return TargetAttriExt::StopsArrow(m_targetData.Attrib); }
  // The descendant of that name; the centre when the name is empty or not found.
  engine::Transform* FindNode(const std::string& name) const;
  void SetPos(float x, float y, float z, bool world);
  void SetPos(glm::vec3 p, bool world) { SetPos(p.x, p.y, p.z, world); }
  void SetRotation(float x, float y, float z);
  void SetScale(float x, float y, float z);
  // The mark text names this mark's distance (a plain substring test on the digits).
  bool theSpecDistance(const std::string& markText) const;
  // The clip's length, loaded from "Prefabs/AnimationClips/" and kept on a miss; 0 when none.
  static float GetAnimDuration(const std::string& clipName);

  // --- activation and animation (TargetObjectActivation.cpp) ---
  // Round-start activation: shows, hides or revives by Attrib, brings in the successor
  // (DieRule 2) or builds the replacement (DieRule 4) of a dead node, starts the control
  // animation (after the row's start delay on the first activation), the idle animation and
  // a controller's auto-destroy countdown.
  void Activate();
  // Revived, shown and playing the wait state (a random-group member not shown this round).
  void Wait();
  // Plays a state through the behaviour, else on the hit/death clips; seconds it lasts, 0
  // when nothing played.
  float PlayAnimation(TargetObjAniState state, const ShootResult* result, const ShootData* shot, int life);
  // The control clip's state name (the last "@"/"#" piece of CtrlAniFileName, else the default
  // clip's name); empty without a control animation.
  std::string getCtrlAnimName() const;
  void AniEventCtrlPlay(const std::string& stateName);
  void DelayPlayEventAnim();
  // Seconds of the control clip named by getCtrlAnimName; 0 when there is none.
  float GetAniLenth() const;
  void StopAnimation();
  void PauseAnimation();
  void ChangeAnimationSpeed(float ratio);
  // Factor 0 pauses the control animation, 1 runs it at its configured speed.
  void SetAniPauseOrStart(float factor);
  void ChangeDestoryDelay();
  void PauseDelayTarget(bool pause);
  void ActivateCollider(bool enable);
  // Sticks the arrow to the collider's node, else the arrow root, else the root (world pose kept).
  void attachArrow(engine::Component* arrow, engine::Collider* collider);
  // Runs the spark blink on the arrow's sibling "Spark", as a routine of the arrow.
  void sparkleOnCollision(engine::Component* arrow, std::int32_t hitScoreIndex);
  // Shown at once, hidden 0.1 s after the next frame, then blinking 0.1 s on / 0.1 s off
  // until 1.3 s have passed; ends hidden. Scaled time.
  static engine::Routine spark(engine::Ref<engine::Transform> node);
  void PlayFlashAni();
  // The dead flag; turning it on tells the battle data source one target fewer remains.
  void IsDead(bool dead);

  // --- hits, damage and death (TargetObjectHits.cpp) ---
  // Applies one hit of a shot; `sequence` is the hit's index in the shot (its score sound
  // rings 0.12 s x sequence later).
  void MultiOnCollider(const ShootData& shot, const ShootResult& result, std::int32_t sequence);
  void playEffect(TargetEffStatus status, glm::vec3 point, std::int32_t scoreIndex, std::int32_t sequence);
  // The oil-drum blast: strikes the round's live targets the drum's rays find (chains on).
  void BoomAllTarget(std::int32_t targetId, std::int32_t round);
  // A forced hit on a controller target (falling and bottle props); costs one life.
  void Killed(std::int32_t sequence, std::int32_t round, std::int32_t damage);
  void KilledWithRadius(std::int32_t round, std::int32_t damage, float radius);
  void KilledWithRectangle(std::int32_t round, std::int32_t damage, const std::vector<glm::vec3>& points);
  void CheckSpreadTarget(std::int32_t originId, std::int32_t round);
  std::vector<engine::Collider*> CheckBlockTarget(TargetObject* origin, TargetObject* blocker) const;
  void DestroyTargetDelay(float delay);
  void DestroyTarget();
  void DropDownRigibody();
  // The DieRule-4 replacement: the tree of row `rowId` under `parent` (the target root when
  // null) in the round of death, shown, not yet activated.
  TargetObject* CreateChild(std::int32_t rowId, engine::Transform* parent);
  TargetObject* CreateBossSoldier(std::int32_t rowId);
  TargetObject* CreateDropBoom(std::int32_t rowId, glm::vec3 localPoint);
  TargetObject* CreateAttackBullet(std::int32_t rowId, const std::string& nodeName);
  TargetObject* CreateDefenceBullet(std::int32_t rowId, const std::string& nodeName);
  std::int32_t getScoreIndex(const engine::Collider* collider) const;
  bool CanDestroy() const;
  void HandleDamage(const ShootData& shot, const ShootResult& result);
  std::int32_t GetAttackDamage(ShootData& shot);
  void AddLife(std::int32_t n);
  void Reborn();
  void IncreaseDodge() { CurDodge = 40.0f; }
  void ResetDodge() { CurDodge = mDodge; }
  void AddDodge(float v) { CurDodge += v; }
  void ReduceDodge(float v);
  void AddBaseDamage(float v) { BaseDamage += v; }
  void ReduceBaseDamage(float v) { BaseDamage -= v; }
  // Forgets the node's score zones, sound and effect pools, control and hit/death
  // animations (stopped) and arrow root.
  void ClearAll();

  // --- derived properties ---
  std::int32_t ID() const;
  std::int32_t viewAttribute() const { return m_targetData.Attrib; }
  bool IsDead() const { return s_isDead; }
  bool IsActivated() const { return !s_isDead && (m_life > 0 || m_isImmortal); }
  std::string Tag() const;
  float radius() const { return 1.8f; }
  std::int32_t material() const;
  bool hasNextObjCreateImmediately() const;
  bool hasNextObj() const;
  std::int32_t distanceLimist() const { return TargetAttriExt::DistanceLimit(m_targetData.Attrib); }
  bool hasDistanceLimit() const { return distanceLimist() != 0; }
  TargetRendererGather* customerRenderer() const;
  // The behaviour when it drops limbs, respectively crushes (the arrow asks them whether to
  // hide instead of leaving a scar); null otherwise.
  TambroDropArmController* GetTambroDrop() const;
  destruction* GetHiddenDestruction() const;
  TargetMediator* mediator() const;
  TargetManager* GetTargetMgr() const { return mTargetMgr; }
  glm::vec3 getWorldPos() const;
  std::int32_t Life() const { return m_life; }
  void Life(std::int32_t life) { m_life = life; }
  const kelvo::TargetDataDefine& row() const { return m_targetData; }

  // --- fields ---
  std::int32_t mShootRound = 0;
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    std::string mMarkable{};
  };
  static std::string& mMarkable() { return RunState::Get<RunValues>().mMarkable; }
  TargetManager* mTargetMgr = nullptr;
  engine::Ref<AnimationPlayer> aniPlayer;
  kelvo::TargetDataDefine m_targetData;
  engine::Ref<TargetData> m_shape;
  engine::Ref<engine::GameObject> m_objShape;
  engine::Ref<engine::Transform> m_objShapeParent;
  engine::Ref<engine::Transform> m_trans;
  engine::Ref<engine::Transform> m_transArrowRoot;
  std::int32_t MaxLife = 0;
  std::int32_t m_life = 0;
  bool m_isImmortal = false;
  float mDodge = 0.0f;
  float CurDodge = 0.0f;
  bool IsWait = true;
  bool bWaitWhenHited = false;
  bool s_isDead = false;
  engine::Ref<TargetObject> FatherObj;
  bool animFirstPlay = true;
  bool animPlayed = false;
  float animSpeedRatio = 1.0f;
  float originalDestroyTime = 0.0f;
  engine::Ref<engine::Animation> m_aniEventCtrl;
  engine::Ref<engine::Animation> m_aniHitDeath;
  std::vector<std::pair<engine::Ref<engine::Collider>, std::int32_t>> m_dicScoreColliders;
  engine::Ref<engine::Transform> transCenter;
  TargetAudioPool audioPool;
  TargetFx fxPool;
  engine::Ref<engine::Transform> ModelCenter;
  float height = 0.0f;
  engine::Ref<TargetObject> nextTarObj;
  engine::Ref<TargetObject> prevTarObj;
  std::string ArrowAttchCfg;
  bool isRealTarget = false;
  bool IsBlockExplod = false;
  bool isDistanceMark = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<kelvo::TargetController> targetCtrl;
  engine::Ref<RoleHaemalStrandCtrl> roleHaemalStrandCtrl;
  bool isDelayInactiving = false;
  TargetEventAnimClip eventAnimClip;
  // The override controller named by a "template#override#type" resource name, for the
  // human behaviour; empty otherwise.
  std::string overrideName;
  std::int32_t overrideType = 0;

  // Plain-value properties.
  float MoveSpeed = 0.0f;
  std::string ShowSound;
  float BaseDamage = 0.0f;
  float BoomRadius = 0.0f;
  std::int32_t DropTargetID = 0;
  std::string DropUnTarget, MoveEffect, MoveSound, MoveEffectAttach;
  std::vector<std::int32_t> Skills;

 private:
  static std::map<std::string, float>& AnimDurations();
  // The delayed hide of a penetrable target after its death animation (t seconds).
  static KT::Framework::Fiber DelayInactive(engine::Ref<TargetObject> self, float seconds);
  // The auto-destroy countdown ran out.
  void AutoDestroyExpired();
  // Hides the object when it still exists (the delayed destruction).
  void HideObject();
};
