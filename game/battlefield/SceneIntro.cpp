/*
 * Runs a battlefield's opening: animated groups are started, and a camera is flown around a closed
 * loop of waypoints. WaypointCam's Awake fills one list for the run, and each FlyCam reads it
 * every frame while keeping its own index into it. StartRun makes that list, so it belongs before
 * the scene's components wake.
 */
#include "game/battlefield/SceneIntro.h"

#include <glm/geometric.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/core/Singleton.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(SceneLoadInitialize, "SceneLoadInitialize")
BOLTMERE_REGISTER_COMPONENT(WaypointCam, "WaypointCam")
BOLTMERE_REGISTER_COMPONENT(FlyCam, "FlyCam")

namespace {

struct Waypoints {
  std::vector<engine::Ref<engine::Transform>> list;
};

// The clip components of trans and its active descendants, trans first.
std::vector<engine::Ref<engine::Animation>> ClipsUnder(engine::Transform* trans) {
  std::vector<engine::Ref<engine::Animation>> found;
  if (!trans) return found;
  for (engine::Animation* a : trans->GetGameObject()->GetComponentsInChildren<engine::Animation>(false))
    found.emplace_back(a);
  return found;
}

// Lists a parent before its children, depth first: A with children B and D, where B holds C, gives
// A, B, C, D. An inactive child is left out with everything below it, but t itself is not tested.
void CollectActive(engine::Transform* t, std::vector<engine::Ref<engine::Transform>>& into) {
  into.emplace_back(t);
  for (int i = 0; i < t->GetChildCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    if (child->GetGameObject()->GetActiveSelf()) CollectActive(child, into);
  }
}

}  // namespace

void SceneLoadInitialize::PlayInitAni() {
  auto doors = ClipsUnder(mTrans.Get());
  auto open = [doors = std::move(doors)] {
    KT::Sound::SoundManager::Instance().Play(DOOR_SOUND, KT::Sound::MuteType::SoundEff, false, 1.0f);
    for (const engine::Ref<engine::Animation>& door : doors)
      if (engine::Animation* a = door.Get()) a->Play(DOOR_CLIP);
  };
  engine::Tween::DelayedCall(delayTime, engine::Action<>(this, std::move(open)));
}

void SceneLoadInitialize::PlayInitAni(engine::Transform* trans) {
  // Components without a default clip are skipped.
  for (const engine::Ref<engine::Animation>& ref : ClipsUnder(trans))
    if (engine::Animation* a = ref.Get())
      if (engine::AnimationClip* clip = a->GetClip()) a->Play(clip->GetName());
}

std::vector<engine::Ref<engine::Transform>>& WaypointCam::waypoints() { return Singleton<Waypoints>::Instance().list; }
void WaypointCam::StartRun() { Singleton<Waypoints>::Make(); }

void WaypointCam::Awake() {
  std::vector<engine::Ref<engine::Transform>>& list = waypoints();
  // The new holder replaces the former waypoints instead of adding to them. Fly cameras keep their
  // index, which Update checks against the new size.
  list.clear();
  CollectActive(GetTransform(), list);
}

void FlyCam::Update() {
  const std::vector<engine::Ref<engine::Transform>>& list = WaypointCam::waypoints();
  if (list.empty()) return;
  const int count = static_cast<int>(list.size());
  // The index can come from scene data or from a longer earlier list, so one out of range starts
  // the loop again at 0.
  if (currentWaypoint < 0 || currentWaypoint >= count) currentWaypoint = 0;
  engine::Transform* waypoint = list[static_cast<std::size_t>(currentWaypoint)].Get();
  engine::Transform* self = GetTransform();
  const float dt = engine::Time::GetDeltaTime();
  float distance = 0.0f;  // a waypoint gone from the scene counts as reached
  if (waypoint) {
    const glm::vec3 target = waypoint->GetPosition();
    distance = glm::length(self->InverseTransformPoint(target));
    const glm::vec3 towards = target - self->GetPosition();
    // A camera exactly on the waypoint has no direction to look in, so it keeps its rotation.
    if (glm::dot(towards, towards) > 0.0f)
      self->SetRotation(engine::math::Slerp(self->GetRotation(), engine::math::LookRotation(towards), dt * rotateSpeed));
  }
  // Moves along the forward direction just set, not straight at the waypoint, so the path curves
  // while the camera is still turning.
  self->SetPosition(self->GetPosition() + self->GetForward() * (moveSpeed * dt));
  // The distance was measured before this frame's move. The index wraps round: with 3 waypoints, 2
  // is followed by 0.
  if (distance < magnitudeMax) currentWaypoint = (currentWaypoint + 1) % count;
}
