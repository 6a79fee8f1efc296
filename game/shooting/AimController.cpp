/*
 * Turns the drag of a finger or mouse into the rotation of an aim transform and passes what
 * exceeds its limits on to the body transform. BeginTouch seeds lastRotation and opens the gate in
 * LateUpdate, which reports how close the aim line comes to a target and then runs one update
 * variant, until EndTouch. The variants change lastRotation, bound it in CheckRotRange and write
 * it to the aim transform, so Init has to supply the limits first. The target search and
 * autoAiming share the line through scope and eye. Recoil is stepped separately in
 * UpdateRecoilVelocity; the mouse and no-resistance variants add it.
 */
#include "game/shooting/AimController.h"

#include <glm/geometric.hpp>

#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "engine/Tween/Tween.h"
#include "game/core/Messenger.h"
#include "game/core/Startup/Global.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/GamePredata.h"
#include "game/data/PlayerInfo.h"
#include "game/shooting/InputHelper.h"
#include "game/shooting/Math3d.h"
#include "game/shooting/MagicNum.h"
#include "game/targets/TargetManager.h"

BOLTMERE_REGISTER_COMPONENT(AimController, "AimController")

namespace {
using WeaponType = Global::WeaponType;

// An angle in [0, 360) or beyond, taken to (-180, 180].
float Normalised(float a) { return a > 180.0f ? a - 360.0f : a; }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void AimController::Start() {
  m_state = State::END_TOUCH;
  // Only z keeps this 1: LoadAnimParam, called next, overwrites x and y.
  axisRevVelocity = glm::vec3(1.0f);
  LoadAnimParam();
}

void AimController::LoadAnimParam() {
  const auto& pre = GamePredata::Instance();
  xRotValue = pre.HumanRotRatio.x;
  yRotValue = pre.HumanRotRatio.y;
  axisRevVelocity.x = 0.5f;
  axisRevVelocity.y = 0.0f;
  m_touchTimeMul = 0.15f;
}

void AimController::Init(float min_x_rot, float max_x_rot, float min_y_rot, float max_y_rot, PlayerInfo* player) {
  curPlayer = player;
  const auto& pre = GamePredata::Instance();
  m_ClampAngleX = glm::vec2(pre.HumanVerticalFreeArea.Min, pre.HumanVerticalFreeArea.Max);
  m_ClampAngleY = glm::vec2(pre.HumanHorizontalFreeArea.Min, pre.HumanHorizontalFreeArea.Max);
  // Widens the yaw area about zero, so -30..30 becomes -36..36. The area is reloaded just above,
  // so repeated Init calls don't compound the factor. A null player gets the plain area.
  if (player && player->weaponType() == static_cast<std::int32_t>(WeaponType::Shotgun)) m_ClampAngleY *= 1.2f;
  Messenger::Send<Events::BattleEnter>(this);
  m_min_x_rot_value = min_x_rot;
  m_max_x_rot_value = max_x_rot;
  m_min_y_rot_value = min_y_rot;
  m_max_y_rot_value = max_y_rot;
}

void AimController::BeginTouch() {
  isTouchDragStart = true;
  const glm::vec3 p = KT::Util::InputHelper::TouchPos();
  touchStartPoz = glm::vec2(p.x, p.y);
  m_state = State::BEGIN_TOUCH;
  // Starts from the pose the aim really has, since a reset or a tween may have moved it after the
  // last touch. Angles read back as 350 are brought to -10 later by CheckRotRange.
  lastRotation = m_aimTrans ? m_aimTrans->GetLocalEulerAngles() : glm::vec3(0.0f);
}

void AimController::EndTouch() {
  isTouchDragStart = false;
  m_state = State::END_TOUCH;
  touchStartPoz = glm::vec2(0.0f);
  // Without this, the next touch would begin with the turn left over from this one.
  velocity = glm::vec3(0.0f);
  ResetRecoilVelocity();
}

void AimController::OnReset() {
  velocity = glm::vec3(0.0f);
  if (m_aimTrans) m_aimTrans->SetLocalEulerAngles(glm::vec3(0.0f));
  if (m_parentTrans) m_parentTrans->SetLocalEulerAngles(MagicNum::ShooterInitAngle());
}

glm::vec3 AimController::GetPlayerCenter() const { return GetTransform()->GetPosition(); }

void AimController::LateUpdate() {
  if (m_state == State::END_TOUCH) return;
  // With no player set, the weapon counts as Riflt, so aiming still works.
  const std::int32_t type = curPlayer ? curPlayer->weaponType() : static_cast<std::int32_t>(WeaponType::Riflt);
  const bool shotgun = type == static_cast<std::int32_t>(WeaponType::Shotgun);
  if (type != static_cast<std::int32_t>(WeaponType::Riflt) && !shotgun) return;  // sniper, bows: never turned
  if (!KT::Util::InputHelper::IsPress()) return;
  const Hand hand = curHandLike ? curHandLike() : Hand::LeftHand;
  // Runs before the turn below, so listeners get the ratio for the aim as the previous update left
  // it.
  ReportAim(KT::Util::InputHelper::TouchPos());
  if (const float mouse = KT::Util::InputHelper::MouseAimSensitivity(); mouse > 0.0f)
    UpdateWithMouse(hand, mouse);
  else if (shotgun && kelvo::ContrastTest::noSistance())
    UpdateWithoutResistance(hand, GamePredata::Instance().ShotgunSensitivity);
  else
    UpdateWithResistance(hand);
}

void AimController::ReportAim(glm::vec3 touch) {
  const TargetPlan_Projection* proj = findMiniProjection(true);
  // Distance from the aim line to the target's centre, in target radii: 0.5 at radius 2 gives
  // 0.25, and a value under 1 lies within the radius. With no target the largest float stands for
  // "far off".
  const float ratio = proj->nearTarObj ? proj->min_distance / proj->nearTarObj->radius()
                                       : std::numeric_limits<float>::max();
  if (OnDetect) OnDetect(ratio, touch);
}

void AimController::UpdateWithResistance(Hand hand) {
  // The share of velocity kept this frame: a 0.02 s frame with a Resistance_Time of 0.2 keeps 0.9.
  // The drag is added after damping, so the turn builds up while dragging and fades while the
  // finger rests.
  const float damping = 1.0f - engine::Time::GetDeltaTime() / Resistance_Time;
  if (!isApproximateZero(velocity.x)) velocity.x *= damping;
  if (!isApproximateZero(velocity.y)) velocity.y *= damping;
  const glm::vec2 d = KT::Util::InputHelper::TouchDelta();
  const float k = KT::Util::InputHelper::TouchDeltaRev() * m_touchTimeMul * 2.0f;
  velocity.x += -(xRotValue * d.y * axisRevVelocity.y) * k;
  velocity.y += d.x * yRotValue * axisRevVelocity.x * k;
  if (hand == Hand::RightHand) {
    lastRotation += velocity;
  } else {
    // Yaw is mirrored for the left hand only here; velocity itself stays unmirrored, so damping
    // and drag work alike for both hands.
    lastRotation.x += velocity.x;
    lastRotation.y -= velocity.y;
    lastRotation.z += velocity.z;
  }
  CheckRotRange(hand);
  if (m_aimTrans) m_aimTrans->SetLocalEulerAngles(lastRotation);
}

void AimController::UpdateWithoutResistance(Hand hand, float sensitivity) {
  const glm::vec2 d = KT::Util::InputHelper::TouchDelta();
  // The drag maps straight to angles, with no carry-over between frames: a drag of (10, 4) at
  // sensitivity 2 adds -0.4 to pitch and 1.0 to yaw.
  lastRotation += glm::vec3(-d.y, d.x, 0.0f) * 0.05f * sensitivity;
  lastRotation += mRecoilVelocity;
  CheckRotRange(hand);
  if (m_aimTrans) m_aimTrans->SetLocalEulerAngles(lastRotation);
}

// A mouse is held still by the hand and does not flick: the aim follows its drag at one fixed
// angle per pixel, drawing or drawn, with no velocity left over; yaw mirrored for the left
// hand as a finger's turn is.
void AimController::UpdateWithMouse(Hand hand, float degreesPerPixel) {
  velocity = glm::vec3(0.0f);
  const glm::vec2 d = KT::Util::InputHelper::TouchDelta();
  const float pitch = -d.y * degreesPerPixel;
  const float yaw = d.x * degreesPerPixel;
  lastRotation.x += pitch;
  lastRotation.y += hand == Hand::RightHand ? yaw : -yaw;
  lastRotation += mRecoilVelocity;
  CheckRotRange(hand);
  if (m_aimTrans) m_aimTrans->SetLocalEulerAngles(lastRotation);
}

// Has no state or weapon check of its own, unlike LateUpdate, and builds on lastRotation as
// BeginTouch or an earlier update left it.
void AimController::UpdateTouchesNoResistance_Machinegun() {
  if (!KT::Util::InputHelper::IsPress()) return;
  const Hand hand = curHandLike ? curHandLike() : Hand::LeftHand;
  UpdateWithoutResistance(hand, GamePredata::Instance().CsGunSensitivity);
}

void AimController::CheckRotRange(Hand handLike) {
  glm::vec3 body = m_parentTrans ? m_parentTrans->GetLocalEulerAngles() : glm::vec3(0.0f);
  float bx = Normalised(body.x), by = Normalised(body.y);
  lastRotation.x = Normalised(lastRotation.x);
  lastRotation.y = Normalised(lastRotation.y);
  // The part of the yaw beyond the aim's own range turns the body instead. With a maximum of 10
  // and a yaw of 13, the body turns by 3 (by -3 for the left hand) and the aim ends at 10. Pitch
  // overflow works the same way without mirroring.
  float overflowY = 0.0f;
  if (lastRotation.y < m_min_y_rot_value) overflowY = lastRotation.y - m_min_y_rot_value;
  else if (lastRotation.y > m_max_y_rot_value) overflowY = lastRotation.y - m_max_y_rot_value;
  by += handLike == Hand::RightHand ? overflowY : -overflowY;
  if (lastRotation.x < m_min_x_rot_value) bx += lastRotation.x - m_min_x_rot_value;
  else if (lastRotation.x > m_max_x_rot_value) bx += lastRotation.x - m_max_x_rot_value;
  // Once the body is at its limit too, the rest of the drag is dropped, so dragging back responds
  // at once.
  bx = Clamp(Normalised(bx), m_ClampAngleX.x, m_ClampAngleX.y);
  by = Clamp(Normalised(by), m_ClampAngleY.x, m_ClampAngleY.y);
  if (m_parentTrans) {
    // The camera rides on the body for the turn and then goes back to its own parent.
    engine::Transform* cam = m_3dCamera ? m_3dCamera->GetTransform() : nullptr;
    // Must be read before the reparenting below, or the camera's own parent would be lost.
    engine::Transform* camParent = cam ? cam->GetParent() : nullptr;
    if (cam) cam->SetParent(m_parentTrans.Get(), true);
    m_parentTrans->SetLocalEulerAngles(glm::vec3(bx, by, 0.0f));
    if (cam) cam->SetParent(camParent, true);
  }
  lastRotation.x = Clamp(lastRotation.x, m_min_x_rot_value, m_max_x_rot_value);
  lastRotation.y = Clamp(lastRotation.y, m_min_y_rot_value, m_max_y_rot_value);
}

AimController::TargetPlan_Projection* AimController::findMiniProjection(bool cal) {
  // Created on first use and owned by the controller, so callers get a non-null pointer whose
  // contents a later search may overwrite.
  if (!_projRound) _projRound = std::make_unique<TargetPlan_Projection>();
  if (!cal || !eye || !scope || !targetMgr) return _projRound.get();
  const std::int32_t round = curPlayer ? curPlayer->curRound : 0;
  FindNearest(targetMgr->foundRealTarget(round), eye->GetPosition(), eye->GetPosition() - scope->GetPosition(),
              *_projRound);
  return _projRound.get();
}

bool AimController::FindNearest(const std::vector<TargetObject*>& targets, glm::vec3 eyePos, glm::vec3 aimDir,
                                TargetPlan_Projection& out) {
  const glm::vec3 lineDir = Math3d::SetVectorLength(aimDir, 1.0f);
  bool found = false;
  float best = 0.0f;
  TargetObject* bestObj = nullptr;
  for (TargetObject* t : targets) {
    if (!t || !t->transCenter.Get()) continue;
    const glm::vec3 c = t->transCenter.Get()->GetPosition();
    const glm::vec3 v = c - eyePos;
    const float len = glm::length(v);
    engine::RaycastHit hit;
    if (len > 0.0f && engine::Physics::Raycast(c, v / len, hit, len) && hit.GetCollider() &&
        hit.GetCollider()->CompareTag(OCCLUDER_TAG))
      continue;
    glm::vec3 meet;
    // Measures the miss in the plane of constant z through the target's centre. From an eye at the
    // origin, a line along (0.1, 0, 1) meets the plane of a centre at (0, 0, 10) in (1, 0, 10), a
    // miss of 1. Targets whose plane the line doesn't meet are passed over.
    if (!Math3d::LinePlaneIntersection(meet, eyePos, lineDir, glm::vec3(0, 0, 1), c)) continue;
    const float dist = glm::length(meet - c);
    // The found flag lets the first candidate in whatever its distance; on a tie the earlier
    // target stays.
    if (!found || dist < best) {
      found = true;
      best = dist;
      bestObj = t;
    }
  }
  // out is written only on success, so its previous contents survive a search without a result.
  if (found) {
    out.min_distance = best;
    out.nearTarObj = bestObj;
  }
  return found;
}

void AimController::OnFingerCover(glm::vec3 angel, float dur) {
  if (!m_aimTrans) return;
  glm::vec3 end = m_aimTrans->GetLocalEulerAngles();
  end.x = angel.x;
  engine::Tween::LocalRotate(m_aimTrans.Get(), end, dur);
  // Takes the final pitch at once instead of following the tween, so later turns count from where
  // the tween ends.
  lastRotation = glm::vec3(angel.x, angel.y, lastRotation.z);
}

glm::vec3 AimController::GetPlayerTargetPos(glm::vec2 rangeOffset) const {
  const float x = engine::Random::Range(-rangeOffset.x, rangeOffset.x);
  const float y = engine::Random::Range(-rangeOffset.y, rangeOffset.y);
  return GetPlayerCenter() + glm::vec3(x, -y, 0.0f);
}

glm::vec3 AimController::autoAiming(const TargetPlan_Projection& proj) const {
  if (!proj.nearTarObj || !eye || !scope || !proj.nearTarObj->transCenter.Get()) return glm::vec3(0.0f);
  const glm::vec3 e = eye->GetPosition();
  // Both vectors point back towards the eye; reversing the two together leaves the rotation
  // between them unchanged.
  const glm::quat q = engine::math::FromToRotation(e - scope->GetPosition(), e - proj.nearTarObj->transCenter.Get()->GetPosition());
  const glm::vec3 a = engine::math::EulerAngles(q);
  // Brings an angle such as 350 to -10, giving the short way round, and drops roll.
  return {Normalised(a.x), Normalised(a.y), 0.0f};
}

void AimController::InitOffsetData(glm::vec2 offset, float offsetTime) {
  mRecoilOffset = offset;
  // Half the time is for the kick and half for the return: 0.2 s gives 0.1 s each.
  mRecoilOffsetTime = offsetTime / 2.0f;
}

void AimController::UpdateRecoilVelocity() {
  if (!mIsRecoilUpdate) return;
  const float dt = engine::Time::GetDeltaTime();
  mRecoilOffsetDeltaTime -= dt;
  // While the counter is not negative the pitch step falls, and after that it rises at the same
  // rate. With an offset of 2 and a 0.02 s frame, it changes by 0.04.
  if (mRecoilOffsetDeltaTime >= 0.0f) mRecoilVelocity.x -= mRecoilOffset.y * dt;
  else mRecoilVelocity.x += mRecoilOffset.y * dt;
  // Yaw shake is drawn afresh on each update rather than summed, so it stays within the offset.
  mRecoilVelocity.y = engine::Random::Range(-mRecoilOffset.x, mRecoilOffset.x);
  // The return phase ends once the counter is a full half-time below zero; the reset also clears
  // any remainder that uneven frames leave.
  if (mRecoilOffsetDeltaTime < -mRecoilOffsetTime) ResetRecoilVelocity();
}

void AimController::ResetRecoilVelocity() {
  mIsRecoilUpdate = false;
  mRecoilVelocity = glm::vec3(0.0f);
}
