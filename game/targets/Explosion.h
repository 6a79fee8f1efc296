#pragma once
// A viewer of an explosion effect in a scene: "Fire1" sets it off (particles, sound, scorch
// mark and a flash light that fades over `fadeTime` seconds), "Fire2" freezes it. Nothing in
// the game calls it; it acts from its own frame step.
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Render/Light.h"
#include "engine/Core/Routine.h"

class Explosion : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("ExplodeVideoParticles", ExplodeVideoParticles);
    v("ExplodeVideoParticles_Ground", ExplodeVideoParticles_Ground);
    v("SmokeParticles", SmokeParticles);
    v("SparkParticles", SparkParticles);
    v("ExplodeLight", ExplodeLight);
    v("ExplodeAudio", ExplodeAudio);
    v("ScorchMark", ScorchMark);
    v("fadeStart", fadeStart);
    v("fadeEnd", fadeEnd);
    v("fadeTime", fadeTime);
  }

  void Update() override;
  // Once per frame until the shared clock `t` reaches `fadeTime` (then it is reset): the
  // light's intensity from fadeStart to fadeEnd; the clock stands still while frozen.
  engine::Routine FadeLight();

  engine::Ref<engine::ParticleSystem> ExplodeVideoParticles;
  engine::Ref<engine::ParticleSystem> ExplodeVideoParticles_Ground;
  engine::Ref<engine::ParticleSystem> SmokeParticles;
  engine::Ref<engine::ParticleSystem> SparkParticles;
  engine::Ref<engine::Light> ExplodeLight;
  engine::Ref<engine::AudioSource> ExplodeAudio;
  engine::Ref<engine::GameObject> ScorchMark;
  float fadeStart = 30.0f;
  float fadeEnd = 0.0f;
  float fadeTime = 1.0f;  // seconds
  float t = 0.0f;
  float pauseTime = 0.0f;  // 0 running, 1 frozen
};
