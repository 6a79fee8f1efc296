#pragma once
// The battle's wind: one force vector in the shooter's frame, drawn from a replayable list of
// random values within a round's limits and kept until drawn again or the next battle loads;
// buffs take a share of it away. One per run (Singleton); the battle view calls Init at each
// battle load.
#include <cstdint>
#include <glm/vec3.hpp>

#include "game/core/RandomGenerator.h"
#include "game/core/Singleton.h"

namespace engine {
class Transform;
}

enum class WindPower { None = 0, Weak = 1, Strong = 2 };

class WindManager : public Singleton<WindManager> {
 public:
  // Shown wind = force × this.
  static constexpr float SHOWN_SCALE = 20.0f;
  // Force per unit of drawn power.
  static constexpr float POWER_FORCE = 0.005f;
  static constexpr float MAX_TILT_DEGREES = 30.0f;

  // At a battle load: pre-draws `count` values into the list and stills the wind, so a battle
  // that draws none (wind off for it, or a windless level) is not blown by the last one's.
  void Init(int count);
  // A new wind from a round factor record (its MinWindPower and MaxWindPower).
  template <class RoundFactor>
  void CalcWind(const RoundFactor& round_factor) {
    CalcWind(static_cast<int>(round_factor.MinWindPower), static_cast<int>(round_factor.MaxWindPower));
  }
  // Zero wind; for maxPower above 0 draws power, tilt and side (three values, in that order)
  // and plays the wind sound. maxPower 0 or less takes nothing from the list.
  void CalcWind(int minPower, int maxPower);
  void Clear();

  glm::vec3 realWind() const { return m_activatedWindForce; }
  glm::vec3 realWindWithBuff() const { return m_activatedWindForce - m_activatedWindForce * windResistance; }
  glm::vec3 getActivatedWind() const { return m_activatedWindForce * SHOWN_SCALE; }
  glm::vec3 getActivatedWindWithBuff() const { return realWindWithBuff() * SHOWN_SCALE; }
  // The buffed wind turned from `transform`'s local frame into world space (direction only);
  // the buffed wind as it is without a transform.
  glm::vec3 WindWithRotation(const engine::Transform* transform) const;
  static WindPower getWindPower(glm::vec3 wind);
  // close: the wind stops acting; else the resistance goes back to originBuff.
  void OnOpenOrCloseWind(bool close) { windResistance = close ? 1.0f : originBuff; }
  void UpdateWind() { windResistance = 0.0f; originBuff = 0.0f; }

  RandomGenerator scriptRandom;
  glm::vec3 m_activatedWindForce{0.0f};
  float currPlayRate = 0.0f;
  float windResistance = 0.0f;  // 0 full wind, 1 none
  float originBuff = 0.0f;
  WindPower curWindPower = WindPower::None;
  WindPower lastWindPower = WindPower::None;
  std::int32_t strong_Layer = -1;
  std::int32_t week_layer = -1;

 private:
  void handleWindSound();
};
