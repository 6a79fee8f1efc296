#pragma once
// The common part of the targets that break into thrown chunks (crates, falling targets, time
// bombs): the chunk and hiding lists, their force and torque factors and the crush sound, with
// the steps of a crush each of them runs in its own order. A behaviour base; lives on the
// target's template root.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/targets/AnimationPlayer.h"

class ChunkCrusher : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V& v) {
    v("Chunks", Chunks);
    v("HidingObjs", HidingObjs);
    v("ExplosionForce", ExplosionForce);
    v("ChunksRotation", ChunksRotation);
  }

  // First frame: the own audio source is the crush sound, its pitch drawn in [0.7, 1.1]; the
  // hiding objects are shown.
  void Start() override;

  std::vector<engine::Ref<engine::GameObject>> Chunks;
  std::vector<engine::Ref<engine::GameObject>> HidingObjs;
  float ExplosionForce = 200.0f;
  float ChunksRotation = 20.0f;
  engine::Ref<engine::AudioSource> mAudioSource;

 protected:
  // How the chunks fly: force along main + r1 x second + r2 x third (r1 in [0.2, 0.5], r2 in
  // [-0.5, 0.5]); relative torque along each axis given, scaled by -ChunksRotation and a draw
  // in [-5, 5].
  struct Throw {
    glm::vec3 main, second, third;
    std::vector<glm::vec3> torqueAxes;
    bool gravity = true;  // false: gravity stays as the template set it
  };
  void HideAll();
  // The crush sound, unless sound effects are muted.
  void PlayCrushSound();
  void ThrowChunks(const Throw& t);
};
