/*
 * Shared steps for breaking a target into flying chunks. Start caches the audio source the crush
 * sound plays through and shows the intact parts; a derived behaviour then runs the hide, sound
 * and throw steps itself. Throw directions come from the caller but strength from the fields, so
 * changes to those fields take effect at the next throw.
 */
#include "game/targets/ChunkCrusher.h"

#include "engine/Core/Random.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/targets/TargetChunks.h"

BOLTMERE_REGISTER_COMPONENT_BASE(ChunkCrusher, "ChunkCrusher", AnimationPlayer)

void ChunkCrusher::Start() {
  mAudioSource = GetGameObject()->GetComponent<engine::AudioSource>();
  if (engine::AudioSource* s = mAudioSource.Get()) s->pitch = engine::Random::Range(0.7f, 1.1f);
  for (auto& o : HidingObjs)
    if (engine::GameObject* go = o.Get()) go->SetActive(true);
}

void ChunkCrusher::HideAll() {
  for (auto& o : HidingObjs)
    if (engine::GameObject* go = o.Get()) go->SetActive(false);
}

void ChunkCrusher::PlayCrushSound() {
  if (!targetpieces::SoundOn()) return;
  if (engine::AudioSource* s = mAudioSource.Get()) s->Play();
}

void ChunkCrusher::ThrowChunks(const Throw& t) {
  for (auto& c : Chunks) {
    engine::GameObject* chunk = c.Get();
    if (!chunk) continue;
    chunk->SetActive(true);
    // A chunk without a body is only shown.
    engine::Rigidbody* body = chunk->GetComponent<engine::Rigidbody>();
    if (!body) continue;
    targetpieces::OpenBody(body, t.gravity, false);
    if (auto* mesh = chunk->GetComponent<engine::MeshCollider>()) mesh->SetEnabled(true);
    const glm::vec3 d = targetpieces::Spread(t.main, t.second, t.third, 0.2f, 0.5f, 0.5f);
    body->AddForce(d * ExplosionForce);
    // One draw per chunk and axis: with ChunksRotation at 20 the factor lies between -100 and 100.
    // An empty axis list adds no torque.
    for (const glm::vec3& axis : t.torqueAxes)
      body->AddRelativeTorque(axis * -ChunksRotation * engine::Random::Range(-5.0f, 5.0f));
  }
}
