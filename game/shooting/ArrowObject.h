#pragma once
// One projectile of the arrow pool (arrows, and the carrier of gun bullets): the component on
// a holder object "Arrow" whose child "ArrowObj" is the model copy. Handed out by the pool,
// placed on the bow by the shooter, flown from the fire point to the shot's end point by
// Shoot, delivering the shot's hits to the targets at their hit times, then stuck, dropped as
// a physics body or put back hidden. Lives in the battle scene under "ArrowGroup".
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "game/data/CommonDefines.h"
#include "game/shooting/ArrowEffectManager.h"

class ArrowScar;
class LocalMoveCamera;
class ShootData;
class ShootResult;
class TargetManager;
class TargetObject;

class ArrowObject : public engine::Component {
 public:
  using EnvMaterials = KT::Data::CommonDefines::EnvMaterials;
  using HitObjectType = KT::Data::CommonDefines::HitObjectType;

  template <class V>
  void Visit(V& v) {
    v("bRef", bRef);
  }

  // Local Euler angles (degrees) of an arrow resting on the bow.
  static inline const glm::vec3 DISPLAY_ROT{0.0f, 0.0f, 0.0f};

  void Awake() override;

  // Faces the fire direction, keeps the shot camera and the parent, shows the arrow and starts
  // the flight (when active in the scene). velocity is kept in arrowSpeed only.
  void Shoot(std::shared_ptr<ShootData> data, std::shared_ptr<TargetManager> targetMgr, float velocity,
             LocalMoveCamera* local);
  // The flight: straight from firePos to the end point over totalTime, one due hit a frame,
  // arrival once hitTime has passed and every hit was delivered.
  engine::Routine coUpdateBezierMove(std::shared_ptr<ShootData> data, std::shared_ptr<TargetManager> targetMgr);
  void playArrowFlight();
  // Stops the spin, plays "Hit"; sticks into the final target and shows the scar.
  void PlayHitAnimation(const ShootData* data);
  // Head onto endPos; sunk into a hit target, or bounced off rock, metal and concrete.
  void tryPhysicalCollision(EnvMaterials hitted, HitObjectType objType, bool hitRealTarget, glm::vec3 endPos);
  // Back under the parent it had when shot, hidden, when it stuck in nothing.
  void ResetParent();
  void keepTrans();
  void restoreTrans();
  void stopArrowEffect(ArrowState state);
  // First frame of the model's animation, nothing playing.
  void ReadyOnAnimation();

  glm::vec3 getHeadDiffPosFromCenter() const;
  glm::vec3 getHeadTailDiffPosFromCenter() const;
  float CurrArrowLength() const { return m_fLength; }
  static std::shared_ptr<ShootResult> getNextHitTarget(std::size_t index, const ShootData* data);
  // The view attributes of the final target; 0 without one.
  std::int32_t finalViewAttribute() const;
  bool IsFlying() const { return flight.IsRunning(); }

  float m_fLength = 0.0f;
  engine::Ref<engine::Transform> m_trans;
  engine::Ref<engine::Transform> m_parent;
  engine::Ref<engine::Transform> m_transHeader;
  engine::Ref<engine::Transform> m_transHeaderTail;
  engine::Ref<engine::Animation> m_aniShape;
  engine::Ref<engine::GameObject> m_objShape;
  engine::Ref<engine::Rigidbody> m_rigid;
  engine::Ref<engine::MeshCollider> m_mcollider;
  engine::Ref<TargetObject> final_to;
  engine::Ref<ArrowScar> scar;
  glm::vec3 targetPos{0.0f};
  std::shared_ptr<ArrowEffectManager> arrowFx;
  engine::Ref<LocalMoveCamera> mCam;
  float arrowSpeed = 0.0f;
  glm::vec3 bRotation{0.0f}, bPos{0.0f};
  bool bRef = false;
  engine::Coroutine flight;
};
