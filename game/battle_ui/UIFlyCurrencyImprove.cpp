/*
 * Picks each scatter point by drawing an independent offset per axis: start x 100 with boomRange.x
 * 50 lands between 50 and 150.
 */
#include "game/battle_ui/UIFlyCurrencyImprove.h"

#include "engine/Core/Random.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(UIFlyCurrencyImprove, "UIFlyCurrencyImprove")

glm::vec3 UIFlyCurrencyImprove::BurstTarget(glm::vec3 from) {
  const float x = engine::Random::Range(-boomRange.x, boomRange.x);
  const float y = engine::Random::Range(-boomRange.y, boomRange.y);
  const float z = engine::Random::Range(-boomRange.z, boomRange.z);
  return from + glm::vec3(x, y, z);
}
