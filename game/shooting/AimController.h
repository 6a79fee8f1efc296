#pragma once
// Turns the finger's movement into the rotation of the shooter's aim rig while a shot is
// drawn: the aim transform turns within its free range, the overflow turns the clamped body
// above it (carrying the 3D camera). Also reports every frame how far the aim is from the
// nearest target, in target radii. A component of the shooter's rig, owned and called by the
// shooter; its late step runs after the drag step of the same frame.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/data/Hand.h"

namespace engine {
class Camera;
}
class PlayerInfo;
class TargetManager;
class TargetObject;

class AimController : public engine::Component {
 public:
  enum class State { BEGIN_TOUCH = 0, END_TOUCH = 1 };

  // The target nearest to the line of aim; kept across frames and rounds.
  struct TargetPlan_Projection {
    float min_distance = 0.0f;  // world units, in the target's plane
    TargetObject* nearTarObj = nullptr;
  };

  static constexpr float Resistance_Time = 2.5f;  // seconds
  static constexpr float Approximate = 0.0005f;   // dead zone of the velocity, degrees per frame
  // What the occlusion ray of the nearest-target search treats as cover.
  static constexpr std::string_view OCCLUDER_TAG = "Target";

  template <class V>
  void Visit(V& v) {
    v("m_aimTrans", m_aimTrans);
    v("m_parentTrans", m_parentTrans);
    v("m_3dCamera", m_3dCamera);
  }

  void Start() override;
  void LateUpdate() override;

  void LoadAnimParam();
  void Init(float min_x_rot, float max_x_rot, float min_y_rot, float max_y_rot, PlayerInfo* player);
  void BeginTouch();
  void EndTouch();
  void OnPull() { axisRevVelocity.x = 0.45f; axisRevVelocity.y = 0.4f; }
  void OnAim() { axisRevVelocity.x = 1.0f; axisRevVelocity.y = 1.0f; }
  void OnReset();
  glm::vec3 GetPlayerCenter() const;
  TargetPlan_Projection* findMiniProjection(bool cal);
  void CheckRotRange(Hand handLike);

  // Not used by the shot cycle.
  void OnFingerCover(glm::vec3 angel, float dur);
  glm::vec3 GetPlayerTargetPos(glm::vec2 rangeOffset) const;
  glm::vec3 autoAiming(const TargetPlan_Projection& proj) const;
  void InitOffsetData(glm::vec2 offset, float offsetTime);
  void UpdateRecoilVelocity();
  void ResetRecoilVelocity();
  static bool isApproximateZero(float arg) { return -Approximate < arg && arg < Approximate; }
  void UpdateTouchesNoResistance_Machinegun();

  // The nearest of `targets` (in list order) to the line of aim
  // through `eye` along `aimDir`, measured in the plane through the target's centre facing the
  // world forward axis. A target whose centre sees a collider tagged OCCLUDER_TAG on the ray
  // from it, away from the eye, is skipped. False when none qualifies (`out` untouched).
  static bool FindNearest(const std::vector<TargetObject*>& targets, glm::vec3 eye, glm::vec3 aimDir, TargetPlan_Projection& out);

  engine::Ref<engine::Transform> m_aimTrans;
  engine::Ref<engine::Transform> m_parentTrans;
  engine::Ref<engine::Transform> eye;
  engine::Ref<engine::Transform> scope;
  TargetManager* targetMgr = nullptr;  // the battle's targets, set by the shooter
  PlayerInfo* curPlayer = nullptr;     // the shooter's battle record, set by Init
  std::function<Hand()> curHandLike;
  glm::vec3 velocity{0.0f};  // degrees per frame: x pitch, y yaw
  glm::vec3 mRecoilVelocity{0.0f};
  glm::vec3 axisRevVelocity{1.0f};  // x scales yaw, y scales pitch
  State m_state = State::END_TOUCH;
  float xRotValue = 0.0f, yRotValue = 0.0f;
  float m_touchTimeMul = 0.0f;
  engine::Ref<engine::Camera> m_3dCamera;
  glm::vec3 lastRotation{0.0f};  // degrees, -180..180 once checked
  float m_min_x_rot_value = 0.0f, m_max_x_rot_value = 0.0f;
  float m_min_y_rot_value = 0.0f, m_max_y_rot_value = 0.0f;
  glm::vec2 m_ClampAngleX{-10.0f, 10.0f};
  glm::vec2 m_ClampAngleY{-20.0f, 20.0f};
  glm::vec2 touchStartPoz{0.0f};
  bool isTouchDragStart = false;
  engine::Action<float, glm::vec3> OnDetect;
  float mRecoilOffsetTime = 0.0f;
  bool mIsRecoilUpdate = false;
  glm::vec2 mRecoilOffset{0.2f, 1.0f};
  float mRecoilOffsetDeltaTime = 0.0f;
  std::unique_ptr<TargetPlan_Projection> _projRound;

 private:
  void ReportAim(glm::vec3 touch);
  void UpdateWithResistance(Hand hand);
  void UpdateWithoutResistance(Hand hand, float sensitivity);
  void UpdateWithMouse(Hand hand, float degreesPerPixel);
};
