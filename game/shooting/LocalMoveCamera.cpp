// The shot camera's tracking: the path a shot takes while its projectile flies, and the
// close-up jump. Arrival and hit effects are in LocalMoveCameraArrival.cpp.
#include "game/shooting/LocalMoveCamera.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/Math.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/ShootData.h"
#include "game/core/Bezier.h"
#include "game/shooting/MagicNum.h"
#include "game/targets/TargetManager.h"

BOLTMERE_REGISTER_COMPONENT(LocalMoveCamera, "LocalMoveCamera")

namespace {
constexpr float kFollowHalfZ = 35.0f;  // beyond it a shot may be followed half way
constexpr float kFollowZ = 55.0f;      // beyond it a hit may be followed along the curve
constexpr float kCreepStep = 0.1f;     // units per frame beyond the tracking limit

// These weapons do not get the half follow as a fallback in TrackCandidates.
bool ArrowWeapon(std::int32_t weaponId) { return weaponId == 30 || weaponId == 39; }

// Fraction of a path's time; a path without time is at its end.
float PathFraction(float elapsed, float moveTime) {
  // The cap at 1 makes a late last frame land exactly on the path's end: 2.1 s of a 2 s path gives
  // 1, not 1.05.
  return moveTime > 0.0f ? std::min(1.0f, elapsed / moveTime) : 1.0f;
}
}  // namespace

void LocalMoveCamera::Awake() {
  curStatus = status::None;
  m_trans = GetTransform();
  m_camera = GetComponent<engine::Camera>();
  if (engine::Camera* cam = m_camera.Get()) {
    cam->SetEnabled(false);
    cam->nearClipPlane = 1.0f;
  }
  // The rest position OnReset returns to; SetOriginalPos replaces it with wherever the camera
  // stands at that time.
  original_world_Pos = GetTransform()->GetPosition();
}

void LocalMoveCamera::SetOriginalPos() { original_world_Pos = GetTransform()->GetPosition(); }

void LocalMoveCamera::OnReset() {
  curStatus = status::None;
  GetTransform()->SetPosition(original_world_Pos);
  if (engine::Camera* cam = m_camera.Get()) cam->SetEnabled(false);
}

glm::quat LocalMoveCamera::PathRotation() const { return engine::math::LookRotation(m_direction); }

// Ends only the path coroutine; curStatus stays as it is, so a new shot is still refused until the
// status is None again.
void LocalMoveCamera::StopTrack() {
  if (CorTrack.IsRunning()) StopCoroutine(CorTrack);
  CorTrack = {};
}

// A hit that is not on a fruit offers all three paths at z 60, but only FollowHalf and Look at z
// 40. A shot that did not hit but struck some material offers all three from just beyond z 35.
std::vector<LocalMoveCamera::TrackMethod> LocalMoveCamera::TrackCandidates(const ShootData& data,
                                                                           glm::vec3 targetPos) {
  std::vector<TrackMethod> out;
  if (data.getHited()) {
    if (!data.isFriutHitted()) {
      if (targetPos.z > kFollowHalfZ) out.push_back(TrackMethod::FollowHalf);
      if (targetPos.z > kFollowZ) out.push_back(TrackMethod::Follow);
    }
  } else if (data.targetMat != EnvMaterials::miss && targetPos.z > kFollowHalfZ) {
    out.push_back(TrackMethod::FollowHalf);
    out.push_back(TrackMethod::Follow);
  }
  // Reached with an empty list by near shots, fruit hits and plain misses. They get FollowHalf and
  // Look, or Look alone for the arrow weapons.
  if (out.empty() && !ArrowWeapon(data.weaponId)) out.push_back(TrackMethod::FollowHalf);
  out.push_back(TrackMethod::Look);
  return out;
}

void LocalMoveCamera::OnTrackEx(std::shared_ptr<ShootData> data, engine::Transform* arrowHeadTrans,
                                TargetManager* targetMgr, TargetObject*, bool followActive) {
  _followActive = followActive;
  // The path coroutines do not put the status back to None when they end, so a finished path alone
  // does not let the next shot in.
  if (curStatus != status::None || !data) return;
  // Without a target manager the limit is z 0, which holds the follow paths back at that depth.
  m_maxTrackerZ = targetMgr ? targetMgr->get_Max_Tractor_Z() : 0.0f;
  curStatus = status::Track;
  m_arrowHeadTrans = arrowHeadTrans;
  m_startPos = data->firePos;
  m_windPos = data->fireDestPos;
  // With only the penetrative flag set on a hit, the path ends at the first result's real hit
  // point and takes that result's time, with the plain midpoint as the middle of the curve. Other
  // shots use the shot's own destination, control point and time.
  if (data->containPenetrative && !data->containUnPenetrative && data->getHited() && data->listResults.front()) {
    const ShootResult& first = *data->listResults.front();
    m_targetPos = first.hitRealPos;
    m_midPos = (m_startPos + m_targetPos) * 0.5f;
    m_moveTime = first.hitTime;
  } else {
    m_targetPos = data->fireDestPos;
    m_midPos = data->controlPos;
    m_moveTime = data->hitTime;
  }
  const glm::vec3 d = m_targetPos - m_startPos;
  // Normalizing a zero vector would give NaN and spoil every rotation built from it, so a shot
  // without length looks along +z.
  m_direction = glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec3(0.0f, 0.0f, 1.0f);

  // Fast shooting and shotguns keep this fixed view; other shots draw from the candidates, a list
  // that always holds at least Look.
  TrackMethod method = TrackMethod::Look;
  if (!kelvo::ContrastTest::fastShooting() && data->weaponType != Global::WeaponType::Shotgun) {
    const std::vector<TrackMethod> candidates = TrackCandidates(*data, m_targetPos);
    method = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  }
  switch (method) {
    case TrackMethod::FollowHalf:
      CorTrack = StartCoroutine(coMoveUpdateFollowHalf());
      break;
    case TrackMethod::Follow:
      CorTrack = StartCoroutine(coMoveUpdateFollow());
      break;
    default:
      CorTrack = StartCoroutine(coMoveUpdateLook());
      break;
  }
}

engine::Routine LocalMoveCamera::coMoveUpdateLook() {
  m_trackMethod = TrackMethod::Look;
  const float start = engine::Time::GetTime();
  engine::Transform* t = GetTransform();
  // The offset is in the path's frame: 1 to the side, 1 up and 6 behind the start. The camera is
  // placed once, and the loop below only keeps the coroutine alive for the flight time.
  t->SetPosition(m_startPos + PathRotation() * glm::vec3(-1.0f, 1.0f, -6.0f));
  t->LookAt(m_targetPos);
  while (engine::Time::GetTime() - start < m_moveTime) co_await engine::NextFrame{};
}

engine::Routine LocalMoveCamera::coMoveUpdateFollowHalf() {
  m_trackMethod = TrackMethod::FollowHalf;
  const glm::quat rot = PathRotation();
  // With the default fields the camera starts 4 to 8 to the side, 2 up and 10 behind the shot's
  // start.
  const glm::vec3 from =
      m_startPos + rot * glm::vec3(engine::Random::Range(-m_startSideRange, -m_startSide_MinRange), m_startAddHeight, -10.0f);
  glm::vec3 dest = m_targetPos + rot * glm::vec3(engine::Random::Range(-m_destSideRange, 0.0f), m_destAddHeight, -30.0f);
  // The end lies 30 short of the target and never beyond the limit: a shot straight along z to 80
  // would end at 50, or at 45 if that is the limit.
  dest.z = std::min(dest.z, m_maxTrackerZ);
  const float start = engine::Time::GetTime();
  engine::Transform* t = GetTransform();
  float elapsed = 0.0f;
  // Elapsed time is refreshed inside the loop, so the last pass runs with the fraction at 1 and
  // reaches dest. With a move time of 0 the loop is skipped and the camera stays where it was.
  while (elapsed < m_moveTime) {
    elapsed = engine::Time::GetTime() - start;
    t->SetPosition(engine::math::Lerp(from, dest, PathFraction(elapsed, m_moveTime)));
    if (curStatus != status::Track) co_return;
    if (engine::Transform* head = m_arrowHeadTrans.Get()) {
      t->LookAt(head->GetPosition());
      m_lastLookAtPos = head->GetPosition();
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine LocalMoveCamera::coMoveUpdateFollow() {
  m_trackMethod = TrackMethod::Follow;
  const glm::quat rot = PathRotation();
  // The three control points trail the path by 20, 10 and 8, so the camera closes in on the shot
  // as it nears the target.
  const KT::Util::Bezier curve(m_startPos + rot * glm::vec3(3.0f, 1.0f, -20.0f), m_midPos + rot * glm::vec3(-2.0f, 2.0f, -10.0f),
                               m_targetPos + rot * glm::vec3(-1.0f, 1.0f, -8.0f));
  const float start = engine::Time::GetTime();
  engine::Transform* t = GetTransform();
  float elapsed = 0.0f;
  while (elapsed < m_moveTime) {
    elapsed = engine::Time::GetTime() - start;
    const glm::vec3 b = curve.GetPointAtTime(PathFraction(elapsed, m_moveTime));
    if (b.z <= m_maxTrackerZ) {
      t->SetPosition(b);
      if (engine::Transform* head = m_arrowHeadTrans.Get()) t->LookAt(head->GetPosition());
    } else {
      // Beyond the limit the camera creeps towards the curve point and keeps its last rotation.
      // The step is per frame, so 60 frames a second move it about 6 units.
      t->SetPosition(engine::math::MoveTowards(t->GetPosition(), b, kCreepStep));
    }
    co_await engine::NextFrame{};
  }
}

// Relies on m_targetPos and m_direction from the running shot. The offset is turned into the
// path's frame, so a negative z stands on the shooter's side of the target.
void LocalMoveCamera::CloseUpShot(glm::vec3 offset, const ShootData& sd) {
  if (m_trackMethod != TrackMethod::Look || sd.isFriutHitted() || sd.targetMat == EnvMaterials::miss) return;
  // The path coroutine is stopped before the jump, and marking the method Invalid makes a second
  // call for the same shot return at once.
  StopTrack();
  m_trackMethod = TrackMethod::Invalid;
  engine::Transform* t = GetTransform();
  t->SetPosition(m_targetPos + PathRotation() * offset);
  t->LookAt(m_targetPos);
}

void LocalMoveCamera::MoveWithin(glm::vec3 p, float zLimit, bool limited) {
  engine::Transform* t = GetTransform();
  // The floor is applied before the limit test, so a creeping camera also heads for a point at or
  // above it.
  p.y = std::max(p.y, m_fGroundMaxHeight);
  if (limited && p.z > zLimit)
    t->SetPosition(engine::math::MoveTowards(t->GetPosition(), p, kCreepStep));
  else
    t->SetPosition(p);
}

void LocalMoveCamera::OnTrackEx(float fVelocity, float max_height, engine::Transform* arrowHeadTrans,
                                glm::vec3 startPos, glm::vec3 destPos, glm::vec3 destPosWind, float MaxDis) {
  if (curStatus != status::None) return;
  curStatus = status::Track;
  GetTransform()->SetPosition(startPos);
  m_arrowHeadTrans = arrowHeadTrans;
  m_windPos = destPosWind;
  const glm::vec3 d = destPos - startPos;
  m_direction = glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec3(0.0f, 0.0f, 1.0f);
  // The direction above comes from the raw points. These offsets are added along the world axes,
  // not turned into the path's frame as in the half follow.
  m_startPos = startPos + glm::vec3(engine::Random::Range(-m_startSideRange, -m_startSide_MinRange), m_startAddHeight, 0.0f);
  m_targetPos = destPos + glm::vec3(engine::Random::Range(-m_destSideRange, 0.0f), m_destAddHeight, 0.0f);
  if (fVelocity > 0.0f) {
    m_moveTime = (glm::length(d) + MagicNum::TRACK_DISTANCE) / fVelocity;
  } else {
    // No speed, no flight time: the path is at its end from the first frame.
    engine::Log::Warning("LocalMoveCamera: a track at speed " + std::to_string(fVelocity) +
                         " has no duration; the camera goes to its end at once");
    m_moveTime = 0.0f;
  }
  m_fGroundMaxHeight = max_height + MagicNum::TRACT_CAMERA_OFFSET_HEIGHT;
  CorTrack = StartCoroutine(coMoveUpdate(MaxDis));
}

engine::Routine LocalMoveCamera::coMoveUpdate(float max_target_offset) {
  engine::Transform* t = GetTransform();
  t->SetPosition(m_startPos);
  const float start = engine::Time::GetTime();
  float elapsed = 0.0f;
  // The body runs at least once, so a path without time still moves: its fraction is 1, and the
  // camera goes straight to the end, or one creep step towards it when the end lies beyond the z
  // limit.
  do {
    elapsed = engine::Time::GetTime() - start;
    MoveWithin(engine::math::Lerp(m_startPos, m_targetPos, PathFraction(elapsed, m_moveTime)), max_target_offset, true);
    if (curStatus != status::Track) co_return;
    if (engine::Transform* head = m_arrowHeadTrans.Get()) {
      t->LookAt(head->GetPosition());
      m_lastLookAtPos = head->GetPosition();
    }
    co_await engine::NextFrame{};
  } while (elapsed < m_moveTime);
}

engine::Routine LocalMoveCamera::coMoveUpdate1() {
  // The shifts are written into the shared path points, so whatever reads them later sees the
  // moved ones, and a second run would shift them again. This path sets only the position and
  // applies neither the z limit nor the floor.
  m_startPos += glm::vec3(5.0f, 0.0f, -30.0f);
  m_midPos += glm::vec3(0.0f, 2.0f, -30.0f);
  m_targetPos += glm::vec3(0.0f, 0.0f, -30.0f);
  const KT::Util::Bezier curve(m_startPos, m_midPos, m_targetPos);
  engine::Transform* t = GetTransform();
  const float start = engine::Time::GetTime();
  float elapsed = 0.0f;
  do {
    elapsed = engine::Time::GetTime() - start;
    t->SetPosition(curve.GetPointAtTime(PathFraction(elapsed, m_moveTime)));
    co_await engine::NextFrame{};
  } while (elapsed < m_moveTime);
}
