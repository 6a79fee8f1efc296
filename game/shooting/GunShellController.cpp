/*
 * Spawns casings and runs their short flight. The static SpawnFromWeapon overloads make a copy,
 * place its root at the outlet and hand a push to Configure on the copy's own component. Configure
 * resets the body, throws and spins it, then lets RemoveShell schedule the sound and the return to
 * the pool.
 */
#include "game/shooting/GunShellController.h"

#include "engine/Core/Math.h"
#include "engine/Core/Random.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "game/core/kelvo/Game.h"
#include "game/core/kelvo/ObjectPools.h"
#include "game/loading/SoundController.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(GunShellController, "GunShellController")

void GunShellController::Awake() {
  if (engine::Rigidbody* body = shellRigi.Get()) shellTrans = body->GetTransform();
}

glm::vec3 GunShellController::OutForce(engine::Transform* shellOuter, bool isDisorderly) {
  // The strength varies by a quarter either way, 18.75 to 31.25; the callers divide by 45, so the
  // impulse ends up at about 0.42 to 0.69.
  const float s = engine::Random::Range(0.75f * shelloutForce, 1.25f * shelloutForce);
  // This push is built on the world axes and ignores how the outlet is turned; only the other case
  // follows the outlet.
  if (isDisorderly) return glm::vec3(s, 0.0f, engine::Random::Range(-5.0f, 35.0f));
  return shellOuter->GetForward() * s;
}

void GunShellController::SpawnFromWeapon(engine::Transform* shellOuter, engine::GameObject* shellObj,
                                         bool isDisorderly) {
  if (!shellObj || !shellOuter) return;
  engine::GameObject* go = kelvo::ObjectPools::GetObject(shellObj);
  if (!go) return;
  go->GetTransform()->SetRotation(engine::Random::GetRotation());
  go->GetTransform()->SetPosition(shellOuter->GetPosition());
  if (auto* shell = go->GetComponent<GunShellController>()) shell->Configure(OutForce(shellOuter, isDisorderly) / 45.0f);
}

void GunShellController::SpawnFromWeapon(engine::Transform* shellOuter, engine::GameObject* shellObj) {
  if (!shellObj || !shellOuter) return;
  engine::GameObject* go = engine::Instantiate(shellObj);
  go->GetTransform()->SetRotation(engine::Random::GetRotation());
  go->GetTransform()->SetPosition(shellOuter->GetPosition());
  if (auto* shell = go->GetComponent<GunShellController>()) shell->Configure(OutForce(shellOuter, false) / 45.0f);
}

// Needs shellRigi: the return to the pool is scheduled by the last call here, after the body has
// been set up.
void GunShellController::Configure(glm::vec3 outForce) {
  engine::Rigidbody* body = shellRigi.Get();
  if (!body) return;
  engine::Transform* t = body->GetTransform();
  // Puts the body back to its rest pose under its parent, since a pooled copy still has the pose
  // its last flight left.
  t->SetLocalPosition(glm::vec3(0.0f));
  t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  body->SetUseGravity(true);
  // Must come before the push, because a kinematic body does not respond to forces.
  body->SetIsKinematic(false);
  body->AddForce(outForce, engine::ForceMode::Impulse);
  body->SetMaxAngularVelocity(engine::Random::Range(26.0f, 38.0f));
  body->SetAngularVelocity(glm::vec3(0.0f, 2.5f, 0.0f));
  body->SetVelocity(glm::vec3(0.0f, 2.5f, 0.0f));
  body->SetConstraints(engine::RigidbodyConstraints::None);
  AddTorque(engine::Random::Range(-0.25f, 0.4f));
  RemoveShell();
}

void GunShellController::AddTorque(float value) {
  engine::Rigidbody* body = shellRigi.Get();
  if (!body) return;
  // The random angles serve only as a torque vector, scaled by value; the sign flips when the
  // second draw is 0.5 or less.
  const glm::vec3 euler = engine::math::EulerAngles(engine::Random::GetRotation());
  body->AddRelativeTorque(euler * (engine::Random::GetValue() > 0.5f ? value : -value));
}

void GunShellController::PlayCasingSound() {
  KT::Sound::SoundManager::Instance().Play(CASING_SOUND, KT::Sound::MuteType::SoundEff, false, 1.0f);
}

void GunShellController::RemoveShell() {
  kelvo::Game::DelayedCall(engine::Action<>(this, &GunShellController::ReturnObjToPool), 0.5f);
  // Whether the sound is already playing is checked now, not when the delayed call fires. That
  // call is static, so it does not depend on this casing.
  if (SoundController::IsSoundOn() &&
      !KT::Sound::SoundManager::Instance().IsPlaying(CASING_SOUND, KT::Sound::MuteType::SoundEff))
    kelvo::Game::DelayedCall(engine::Action<>(&GunShellController::PlayCasingSound), 0.2f);
}

void GunShellController::ReturnObjToPool() { kelvo::ObjectPools::Destroy(GetGameObject()); }
