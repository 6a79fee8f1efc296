#pragma once
// The follow camera of a shot, on the battle rig's camera track: it picks a path (half
// follow, full follow along a curve, or a fixed look from behind the shooter) while the
// projectile flies, then, on arrival, tells the battle whether the shot hit ("SHOOT_DONE") or
// missed ("SHOOT_MISS"), focuses, plays the struck material's effects and sounds, settles the
// arrow and raises CameraTrackFinished once per shot. Paths and arrival run the same whether
// or not its camera is shown. One per battle scene object; the hit effects live as long as it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "game/data/CommonDefines.h"
#include "game/loading/SoundEnum.h"
#include "game/targets/DelayDisable.h"

class ArrowObject;
class ShootData;
class ShootResult;
class TargetManager;
class TargetObject;

class LocalMoveCamera : public engine::Component {
 public:
  using EnvMaterials = KT::Data::CommonDefines::EnvMaterials;
  using HitObjectType = KT::Data::CommonDefines::HitObjectType;
  enum class status : std::int32_t { None = 0, Track = 1, Focus = 2 };
  enum class TrackMethod : std::int32_t { Invalid = 0, FollowHalf = 1, Follow = 2, Look = 3 };
  // Effect copies per material.
  static constexpr int FX_CAP = 5;

  template <class V>
  void Visit(V& v) {
    v("m_startAddHeight", m_startAddHeight);
    v("m_startSide_MinRange", m_startSide_MinRange);
    v("m_startSideRange", m_startSideRange);
    v("m_destAddHeight", m_destAddHeight);
    v("m_destSideRange", m_destSideRange);
  }

  void Awake() override;
  void OnDestroy() override;

  // Starts following a shot; `target` is not used. While the camera is not at rest only
  // followActive is stored.
  void OnTrackEx(std::shared_ptr<ShootData> data, engine::Transform* arrowHeadTrans, TargetManager* targetMgr,
                 TargetObject* target, bool followActive);
  // The paths a shot may take, in draw order (Look always last); targetPos is the camera's
  // aim point for the shot.
  static std::vector<TrackMethod> TrackCandidates(const ShootData& data, glm::vec3 targetPos);
  // A jump to a close-up of the aim point; only on the Look path, once per shot.
  void CloseUpShot(glm::vec3 offset, const ShootData& sd);
  void OnReset();
  void SetOriginalPos();

  // A straight follow at a projectile's speed, which the shot cycle does not use: only when at
  // rest, the camera tracks from startPos (raised and moved aside by the start offsets) to
  // destPos (lowered and moved aside by the destination ones), never below max_height + 2,
  // creeping beyond the z of MaxDis; destPosWind is kept as the wind-bent destination.
  void OnTrackEx(float fVelocity, float max_height, engine::Transform* arrowHeadTrans, glm::vec3 startPos,
                 glm::vec3 destPos, glm::vec3 destPosWind, float MaxDis);
  // The straight path of that follow: m_startPos to m_targetPos over m_moveTime, raised to
  // m_fGroundMaxHeight, creeping beyond max_target_offset, looking at the head; it ends early
  // once the camera is no longer tracking.
  engine::Routine coMoveUpdate(float max_target_offset);
  // A curve through the three path points, each moved back 30 (the start also 5 aside, the
  // middle 2 up), over m_moveTime; nothing starts it in the shot cycle.
  engine::Routine coMoveUpdate1();
  // Nothing happens on a miss or a burning hit beyond the arrival steps.
  void OnMiss() {}
  void PlayCatchFireFx(const ShootData&, const ShootResult&) {}
  // Loads the burning-hit effect "Prefabs/Effect/Zombie_Fire" into mPrefabDict (under
  // Zombie_Fire), reporting the load's progress to `onProgress` each frame; a template that
  // does not load is logged and not stored.
  void LoadEnvCollisionFXFromPool(engine::Action<float> onProgress = {});
  engine::Camera* curCamera() const { return m_camera.Get(); }

  // The hit effects: FX_CAP copies of "Prefabs/Effect/" + material, for grass .. brick.
  void loadEnvCollisionFx();
  // Arrival of the projectile; target is the shot's final target (null for a miss).
  void OnCollision(TargetObject* target, ArrowObject* arrow, std::shared_ptr<ShootData> data,
                   TargetManager* targetMgr);
  void playMaterialSE(const std::shared_ptr<ShootData>& shootData, ArrowObject* arrowObj, EnvMaterials TargetMat);
  // Parents the arrow to the battlefield's "ground" (the top level without one).
  void attachToField(ArrowObject* ao);
  // The sound of a struck material; None for materials without one.
  static KT::Sound::SoundEnum MaterialSound(EnvMaterials mat);

  status curStatus = status::None;
  glm::vec3 m_startPos{0.0f}, m_midPos{0.0f}, m_targetPos{0.0f};
  float m_maxTrackerZ = 0.0f;
  engine::Ref<engine::Transform> m_trans;
  engine::Ref<engine::Transform> m_arrowHeadTrans;
  TrackMethod m_trackMethod = TrackMethod::Invalid;
  engine::Ref<engine::Camera> m_camera;
  float m_startAddHeight = 2.0f;
  float m_startSide_MinRange = 4.0f;
  float m_startSideRange = 8.0f;
  float m_destAddHeight = -0.5f;
  float m_destSideRange = 2.0f;
  glm::vec3 m_lastLookAtPos{0.0f};
  glm::vec3 m_direction{0.0f, 0.0f, 1.0f};
  float m_targetLength = 0.0f;
  glm::vec3 m_windPos{0.0f};
  float m_moveTime = 0.0f;
  float m_fGroundMaxHeight = 0.0f;
  engine::Coroutine CorTrack;
  glm::vec3 original_world_Pos{0.0f};
  engine::Action<> CameraTrackFinished;
  std::map<EnvMaterials, std::array<engine::Ref<DelayDisable>, FX_CAP>> Fx_Dic;
  std::map<EnvMaterials, engine::Ref<engine::GameObject>> mPrefabDict;
  bool _followActive = false;

 private:
  engine::Routine coMoveUpdateLook();
  engine::Routine coMoveUpdateFollowHalf();
  engine::Routine coMoveUpdateFollow();
  engine::Routine coLoadEnvCollisionFX(engine::Action<float> onProgress);
  engine::Routine coUpdateCollisionMoveTarget(std::shared_ptr<ShootData> data, engine::Ref<ArrowObject> arrowObj,
                                              float max_distance_target);
  engine::Routine coUpdateMiss(std::shared_ptr<ShootData> data, engine::Ref<ArrowObject> arrowObj,
                               EnvMaterials hitted, HitObjectType objType, float max_dis_target_offset);
  engine::Routine PlayFX(engine::Ref<DelayDisable> fx, glm::vec3 pos, EnvMaterials mat,
                         std::shared_ptr<ShootData> shootData, float delay);
  // The rotation that looks along m_direction.
  glm::quat PathRotation() const;
  // Moves to p, or only 0.1 towards it when p is beyond the z limit.
  void MoveWithin(glm::vec3 p, float zLimit, bool limited);
  void RaiseTrackFinished();
  void CountHit(TargetObject* target);
  void StopTrack();
};
