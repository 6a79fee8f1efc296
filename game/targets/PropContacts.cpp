/*
 * Turns the contacts of a prop's rigid bodies into breaks, sounds, dust and openings. Each handler
 * that breaks the prop filters a contact by latch, layer and speed, then calls DeathTarget with
 * the first contact's point and normal. The latch is set before that call, so later contacts of
 * the same body do not repeat it. The drop-break handler ignores contacts until an open event
 * names its prop; the other handlers need no event.
 */
#include "game/targets/PropContacts.h"

#include <glm/geometric.hpp>

#include "engine/Core/Math.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Resources.h"
#include "game/core/kelvo/Game.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(PhysicPlayBoomCollusionHandler, "PhysicPlayBoomCollusionHandler")
BOLTMERE_REGISTER_COMPONENT(PhysicPlayRollCollusionHandler, "PhysicPlayRollCollusionHandler")
BOLTMERE_REGISTER_COMPONENT(PhysicPlayDropBreakHandler, "PhysicPlayDropBreakHandler")
BOLTMERE_REGISTER_COMPONENT(PhysicPlayCollusionHandler, "PhysicPlayCollusionHandler")

namespace {

using KT::Sound::MuteType;
using KT::Sound::SoundManager;

const char* const kRollSound = "ph_rockRoll";
const char* const kFallSound = "ph_rock_fall_down";
const char* const kFallSoundSmall = "ph_rock_fall_down_small";

// The layer of what was touched: the collider's own object (a static ground has no body).
bool OnLayer(const engine::Collision& c, const char* layerName) {
  const engine::GameObject* go = c.collider ? c.collider->GetGameObject() : c.gameObject;
  return go && go->GetLayer() == engine::LayerMask::NameToLayer(layerName);
}

// The speed a body struck with.
float StrikeSpeed(const engine::Rigidbody* body) {
  // No body counts as speed 0, so a static object can never pass a "faster than" test.
  return body ? glm::length(body->GetVelocityBeforeSolve()) : 0.0f;
}

}  // namespace

// --- rolling sound ---------------------------------------------------------------------------

void PropRollSound::Start(const PhysicPlayBreakCtrl* prop) {
  // The handle is kept after the scheduled stop has run, so later contacts do not start the rumble
  // again.
  if (mSoundCor || !prop || prop->rollSoundTime <= 0.0f) return;
  SoundManager::Instance().Play(kRollSound, MuteType::SoundEff, true, 1.0f);
  // The action captures nothing, so it does not depend on this object still being there.
  mSoundCor = kelvo::Game::DelayedCall(
      engine::Action<>([] { SoundManager::Instance().Stop(kRollSound, MuteType::SoundEff); }),
      prop->rollSoundTime);
}

void PropRollSound::Cancel() {
  // Once the stop has run there is nothing left to cancel, and the clip is left alone.
  if (!mSoundCor.IsRunning()) return;
  kelvo::Game::CancelCall(mSoundCor);
  // After the clip's load, so that a rumble started in this very frame is stopped as well.
  SoundManager::Instance().StopClip(kRollSound, MuteType::SoundEff);
}

// --- pounding ------------------------------------------------------------------------------

void PhysicPlayBoomCollusionHandler::Awake() {
  // Copied once, so `breakCtrl` has to be set by now and later changes to the prop's value are not
  // seen. At 0 the pounding break is off.
  if (const PhysicPlayBreakCtrl* prop = breakCtrl.Get()) mPoundSpeed = prop->poundSpeed;
  mRigi = GetGameObject()->GetComponent<engine::Rigidbody>();
}

void PhysicPlayBoomCollusionHandler::OnDestroy() { mSoundCor.Cancel(); }

void PhysicPlayBoomCollusionHandler::OnCollisionEnter(const engine::Collision& c) {
  PhysicPlayBreakCtrl* prop = breakCtrl.Get();
  if (!prop || !prop->ModelShown()) return;
  // Comes before the filters below, so a contact too slow to break the prop still starts the
  // rumble.
  mSoundCor.Start(prop);
  if (mCollision || c.contacts.empty() || mPoundSpeed <= 0.0f) return;
  if (OnLayer(c, "Fragment")) return;
  // Whether the other side is an insulator is found through its ground-contact handler; an object
  // without that component counts as an ordinary one.
  if (const auto* other = c.gameObject ? c.gameObject->GetComponent<PhysicPlayCollusionHandler>() : nullptr)
    if (const PhysicPlayBreakCtrl* otherProp = other->breakCtrl.Get(); otherProp && otherProp->isInsulator)
      return;
  const engine::ContactPoint& contact = c.contacts.front();
  // One fast body is enough, whichever it is. With a pound speed of 3, bodies striking at 1 and 4
  // break the prop, while two at exactly 3 do not.
  if (!(StrikeSpeed(c.rigidbody) > mPoundSpeed) && !(mRigi && StrikeSpeed(mRigi.Get()) > mPoundSpeed)) return;
  mCollision = true;
  prop->DeathTarget(contact.point, contact.normal);
}

// --- rolling -------------------------------------------------------------------------------

void PhysicPlayRollCollusionHandler::Awake() { mRigi = GetGameObject()->GetComponent<engine::Rigidbody>(); }

void PhysicPlayRollCollusionHandler::OnDestroy() { mSoundCor.Cancel(); }

void PhysicPlayRollCollusionHandler::OnCollisionEnter(const engine::Collision&) {
  mSoundCor.Start(breakCtrl.Get());
}

std::vector<glm::vec3> PhysicPlayRollCollusionHandler::DrawFieldOfView(glm::vec3 direction) const {
  std::vector<glm::vec3> ends;
  if (viewAngleStep < 0.0f) return ends;
  const glm::vec3 from = GetTransform()->GetPosition();
  const glm::vec3 base = engine::math::Euler(45.0f, -45.0f, 0.0f) * direction * viewRadius;
  const int mask = engine::LayerMask::GetMask({"Target"});
  for (int i = 0; static_cast<float>(i) <= viewAngleStep; ++i) {
    // `viewAngleStep` is the number of steps across 90 degrees, not an angle: 40 gives 41 rays
    // 2.25 degrees apart, and 0 gives a single ray without dividing by zero.
    const float degrees = viewAngleStep > 0.0f ? static_cast<float>(i) * 90.0f / viewAngleStep : 0.0f;
    const glm::vec3 ray = engine::math::AngleAxis(degrees, engine::math::UP) * base;
    engine::RaycastHit hit;
    const float length = glm::length(ray);
    // A zero direction skips the cast, which would divide by zero, and yields the handler's own
    // position.
    const bool struck = length > 0.0f && engine::Physics::Raycast(from, ray / length, hit, viewRadius, mask);
    ends.push_back(struck ? hit.point : from + ray);
  }
  return ends;
}

// --- drop-break ----------------------------------------------------------------------------

void PhysicPlayDropBreakHandler::Awake() {
  if (const PhysicPlayBreakCtrl* prop = breakCtrl.Get()) {
    mIsGroundBreak = prop->isGroundBreak;
    mPoundSpeed = prop->poundSpeed;
    mFallOffHeight = prop->fallOffHeight;
  }
  mRigi = GetGameObject()->GetComponent<engine::Rigidbody>();
  PropEvents::ListenOpen(PropEvents::OpenHandler(this, &PhysicPlayDropBreakHandler::OnOpenRigibody));
}

void PhysicPlayDropBreakHandler::OnDestroy() {
  PropEvents::UnlistenOpen(PropEvents::OpenHandler(this, &PhysicPlayDropBreakHandler::OnOpenRigibody));
}

void PhysicPlayDropBreakHandler::OnOpenRigibody(PropEvents::IdList ids) {
  const PhysicPlayBreakCtrl* prop = breakCtrl.Get();
  if (!prop || !prop->IsNamedIn(ids) || !prop->ModelShown()) return;
  // Contacts count from here on. A further open event moves the origin to the present position, so
  // an unfinished fall is measured afresh.
  IsCheckCollision = true;
  const glm::vec3 p = GetTransform()->GetPosition();
  mOriginPos = glm::vec2(p.x, p.y);
}

void PhysicPlayDropBreakHandler::Update() {
  if (mFallOffHeight <= 0.0f || mCollision || !IsCheckCollision || mFallDone) return;
  const glm::vec3 p = GetTransform()->GetPosition();
  // Only x and y are measured, so movement in depth adds nothing and sideways movement counts as
  // well as falling. With a height of 2 and an origin of (0, 5), (0, 3) is not yet enough and (0,
  // 2.9) is. The flag then stays set.
  if (glm::distance(mOriginPos, glm::vec2(p.x, p.y)) > mFallOffHeight) mFallDone = true;
}

void PhysicPlayDropBreakHandler::OnCollisionEnter(const engine::Collision& c) {
  if (!IsCheckCollision || mCollision || c.contacts.empty() || OnLayer(c, "Fragment")) return;
  PhysicPlayBreakCtrl* prop = breakCtrl.Get();
  if (!prop) return;
  const engine::ContactPoint& contact = c.contacts.front();
  // After a full fall, any contact that passed the tests above breaks the prop; the checks in this
  // block apply only before that.
  if (!mFallDone) {
    // Props falling together do not break each other before either has fallen its height.
    if (c.gameObject && c.gameObject->GetComponent<PhysicPlayDropBreakHandler>()) return;
    if (OnLayer(c, "Ground") || OnLayer(c, "Wall")) {
      // A landing needs some speed of its own, so a prop merely resting on the ground or a wall
      // stays whole.
      if (!(mRigi && StrikeSpeed(mRigi.Get()) > 0.1f && mIsGroundBreak)) return;
    } else {
      const engine::Rigidbody* other = c.rigidbody;
      // Anything else must be a body heavier than 1 and faster than the pound speed; a pound speed
      // of 0 rules this case out.
      if (!(mPoundSpeed > 0.0f && other && other->GetMass() > 1.0f && StrikeSpeed(other) > mPoundSpeed))
        return;
    }
  }
  mCollision = true;
  prop->DeathTarget(contact.point, contact.normal);
}

// --- ground contact ------------------------------------------------------------------------

void PhysicPlayCollusionHandler::Awake() {
  mRigi = GetGameObject()->GetComponent<engine::Rigidbody>();
  mDustEffect_big = engine::Resources::Load<engine::GameObject>("Prefabs/Effect/fx_DustFog");
  mDustEffect_small = engine::Resources::Load<engine::GameObject>("Prefabs/Effect/fx_DustFog_small");
}

void PhysicPlayCollusionHandler::PlayEffect(engine::GameObject* prefab, glm::vec3 position) {
  PhysicPlayBreakCtrl::PlayEffectCopy(prefab, position);
}

void PhysicPlayCollusionHandler::OnCollisionEnter(const engine::Collision& c) {
  if (mCollision || c.contacts.empty()) return;
  if (OnLayer(c, "Ground")) {
    // A hard landing is the last contact handled, since later calls stop at the first test; this
    // one still goes on to the opening check below.
    if (StrikeSpeed(mRigi.Get()) > dropGroundSpeed) {
      mCollision = true;
      // Two or more contact points mean a broad landing, which gets the big dust and the
      // louder-named clip; a single point gets the small pair.
      const bool big = c.contacts.size() >= 2;
      PlayEffect(big ? mDustEffect_big.Get() : mDustEffect_small.Get(), c.contacts.front().point);
      SoundManager::Instance().Play(big ? kFallSound : kFallSoundSmall, MuteType::SoundEff, false, 1.0f);
    }
  } else if (OnLayer(c, "Fragment")) {
    return;
  }
  if (mSendOpenRigi || !mRigi) return;
  // The speed it moves with now, after the contact: a prop set going by this contact counts.
  if (glm::length(mRigi->GetVelocity()) > openRigiSpeed) {
    // Set before sending and even when there is no list, so the check succeeds once per handler.
    // An empty list is held back here because broadcasting it would open every listening prop.
    mSendOpenRigi = true;
    const PhysicPlayBreakCtrl* prop = breakCtrl.Get();
    if (const PropEvents::IdList list = prop ? prop->OpenList() : PropEvents::IdList{}; !list.empty())
      PropEvents::BroadcastOpen(list);
  }
}
