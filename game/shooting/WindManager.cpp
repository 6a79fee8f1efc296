/*
 * Turns random draws into one force vector, which Init and Clear set to zero and CalcWind
 * replaces; the shown and buffed winds are derived from it on request.
 */
#include "game/shooting/WindManager.h"

#include <glm/geometric.hpp>

#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundManager.h"

void WindManager::Init(int count) {
  scriptRandom.Init(count);
  m_activatedWindForce = glm::vec3(0.0f);
}

void WindManager::CalcWind(int minPower, int maxPower) {
  m_activatedWindForce = glm::vec3(0.0f);
  if (maxPower <= 0) return;
  const int power = scriptRandom.GetRange(minPower, maxPower);
  float angle = scriptRandom.GetRange(-MAX_TILT_DEGREES, MAX_TILT_DEGREES);
  const int side = scriptRandom.GetRange(0, 2);
  if (side == 0) angle += 180.0f;
  // Power 10, tilt 20 and side 0 give a force of 0.05 at 200 degrees: to the left, tilted down.
  m_activatedWindForce = engine::math::AngleAxis(angle, engine::math::FORWARD) * engine::math::RIGHT *
                         (static_cast<float>(power) * POWER_FORCE);
  // A newly drawn wind starts unbuffed; the early return above leaves both values alone.
  windResistance = 0.0f;
  originBuff = 0.0f;
  handleWindSound();
}

void WindManager::Clear() {
  m_activatedWindForce = glm::vec3(0.0f);
  scriptRandom.Clear();
}

glm::vec3 WindManager::WindWithRotation(const engine::Transform* transform) const {
  const glm::vec3 wind = realWindWithBuff();
  return transform ? transform->TransformDirection(wind) : wind;
}

WindPower WindManager::getWindPower(glm::vec3 wind) {
  const float sq = glm::dot(wind, wind);
  if (sq <= 0.0f) return WindPower::None;
  // 2.25 is 1.5 squared, which spares a square root; a length of 1.5 is already Strong.
  return sq < 2.25f ? WindPower::Weak : WindPower::Strong;
}

void WindManager::handleWindSound() {
  KT::Sound::SoundManager::Instance().Play("UI_WIND_CHANGE", KT::Sound::MuteType::SoundEff, false, 1.0f);
}
