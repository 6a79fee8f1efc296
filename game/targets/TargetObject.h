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
#include "game/data/TargetDataDefine.h"
#include "game/targets/TargetAttribs.h"
#include "game/targets/TargetAudioPool.h"
#include "game/targets/TargetEventAnimClip.h"
#include "game/targets/TargetFx.h"

class AnimationPlayer;
class RoleHaemalStrandCtrl;
class ShootData;
class ShootMediator;
class ShootResult;
class TargetData;
class TargetManager;
class TargetRendererGather;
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
  static std::unique_ptr<TargetObject> GetTarget(TargetObject* father, std::int32_t round, ShootMediator* mediator,
                                                 const kelvo::TargetDataDefine* row, engine::Transform* parent,
                                                 const std::string& markText, TargetManager* manager);

  void InitInfo(const kelvo::TargetDataDefine& row, engine::GameObject* obj, TargetManager* manager,
                std::int32_t round, const std::vector<std::string>& openList,
                const std::vector<std::string>& moveList);
  // Hit zones of a node without controller: colliders named k (a decimal integer) get score
  // index k - 1 and start switched off.
  void InitData(ShootMediator* mediator);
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
  // Forgets the run's mark text and clip lengths (the run's end).
  static void ResetStatics();

  // Forgets the node's score zones, sound and effect pools, control and hit/death
  // animations (stopped) and arrow root.
  void ClearAll();

  // Round-start activation, waiting, collider switching, animation control and hits, as the
  // target manager calls them (bodies: TargetActivationStandIn.cpp until the target's own
  // activation and hit code lands).
  void Activate();
  void Wait();
  void ActivateCollider(bool enable);
  void StopAnimation();
  void PauseAnimation();
  void ChangeAnimationSpeed(float ratio);
  void ChangeDestoryDelay();
  void SetAniPauseOrStart(float pauseFactor);
  void PlayFlashAni();
  TargetObject* CreateChild(std::int32_t rowId, engine::Transform* parent);
  void MultiOnCollider(ShootData* shot, ShootResult* result, std::int32_t sequence);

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
  ShootMediator* mediator() const;
  TargetManager* GetTargetMgr() const { return mTargetMgr; }
  glm::vec3 getWorldPos() const;
  std::int32_t Life() const { return m_life; }
  void Life(std::int32_t life) { m_life = life; }
  const kelvo::TargetDataDefine& row() const { return m_targetData; }

  // --- fields ---
  std::int32_t mShootRound = 0;
  static inline std::string mMarkable;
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
};
