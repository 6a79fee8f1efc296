#pragma once
// Leans a field's wind particle systems with the wind: when it starts, every live particle of
// each system (this object's and its descendants') gets the shown wind's x (times
// REV_WIND_FORCE) as its x velocity, one system every three frames. The wind is read once, at
// the start; particles born later keep their own velocity.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Effects/ParticleSystem.h"

class WindEffect : public engine::Component {
 public:
  static constexpr float REV_WIND_FORCE = 2.0f;
  // Frames between two systems.
  static constexpr int SYSTEM_FRAMES = 3;

  template <class V>
  void Visit(V&) {}

  void Awake() override;
  void Start() override;

  std::vector<engine::Ref<engine::ParticleSystem>> windParticles;

 private:
  engine::Routine coEffectOnWind();
};
