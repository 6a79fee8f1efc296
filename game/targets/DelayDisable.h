#pragma once
// A short-lived particle effect that places itself, turns to the surface a shot hit, shows
// an optional shot mark, plays its systems and stops them after `delay` seconds of game time,
// going back to the object pool when it came from there. Lives on the effect's template.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Effects/ParticleSystem.h"

class ShootData;

class DelayDisable : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("delay", delay);
    v("z", z);
    v("EnableZ", EnableZ);
    v("shotMark", shotMark);
    v("mPs", mPs);
    v("usePool", usePool);
    v("isZombieFire", isZombieFire);
    v.Method("StopEff", &DelayDisable::StopEff);
    v.Method("StopEffectForTest", &DelayDisable::StopEffectForTest);
  }

  // Places (unless zombie fire) at `position` (its depth replaced by `z` when EnableZ),
  // locally or in the world; turns forward onto the shot's final hit normal with a random
  // roll; shows the shot mark; plays and schedules the stop. Without systems only the mark
  // shows: nothing plays, nothing stops.
  virtual void PlayEff(glm::vec3 position, const ShootData* shot, bool local);
  // Stops the systems; zombie fire detaches from its parent; a pooled effect goes back.
  virtual void StopEff();

  void PlayEffOnly();
  void PlayEffectForTest();
  void StopEffectForTest();

  float delay = 0.0f;
  float z = 0.0f;
  bool EnableZ = true;
  engine::Ref<engine::GameObject> shotMark;
  std::vector<engine::Ref<engine::ParticleSystem>> mPs;
  bool usePool = false;
  bool isZombieFire = false;
  bool isPlaying = false;

 protected:
  void PlaySystems();
  bool HasSystems() const { return !mPs.empty(); }
};
