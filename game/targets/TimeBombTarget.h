#pragma once
// A bomb target: a hit that does not kill plays its hit clip; its death blows it up (barrel
// bomb sound, particles, chunks thrown mainly upwards); `time` seconds later the bomb target is
// removed and, when that clears the round, the next round starts without costing a bullet. The
// node pauses and resumes it with the other targets. It carries the fields and steps of a
// visible countdown, but nothing runs them: a bomb never goes off by itself. Lives on the
// bomb's template root.
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/targets/ChunkCrusher.h"

class TimeBombTarget : public ChunkCrusher {
 public:
  template <class V>
  void Visit(V& v) {
    ChunkCrusher::Visit(v);
    v("DestroyAftertime", DestroyAftertime);
    v("time", time);
    v("FX", FX);
    v("AutoDestroy", AutoDestroy);
    v("AutoDestTime", AutoDestTime);
    v("TimeText", TimeText);
    v("clock", clock);
    v("bombPars", bombPars);
    v.Method("Crushing", &TimeBombTarget::Crushing);
    v.Method("Destroy", &TimeBombTarget::Destroy);
  }

  bool PauseAnimation() override;
  bool PauseAnimation(float factor) override;
  bool IsAnimPause() override { return isStop; }
  // The blast.
  void Crushing();
  // The removal: hidden, the node destroys its target, and a cleared round moves on.
  void Destroy();

  // The countdown steps (no caller): counts AutoDestTime down by the frame time and blasts at
  // 0; shows "ss:00" and turns red under 3 s; the danger test.
  void CheckDestroyTime();
  void SetText();
  bool IsDanGer() const { return AutoDestTime < DANGER_SECONDS; }

  static constexpr float DANGER_SECONDS = 3.0f;
  bool DestroyAftertime = true;
  float time = 15.0f;
  engine::Ref<engine::GameObject> FX;
  bool AutoDestroy = true;
  float AutoDestTime = 2.0f;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::Image> clock;
  std::vector<engine::Ref<engine::ParticleSystem>> bombPars;
  bool isStop = false;

 protected:
  float idle() override;
  float reaction() override;
  float hit(const ShootResult* sr, const ShootData* data, int life) override;
  float death(const ShootResult* sr, const ShootData* data) override;
};
