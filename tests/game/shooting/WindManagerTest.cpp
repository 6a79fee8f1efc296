/*
 * Checks how the wind manager draws a round's wind from its table of random values, and how that
 * wind reads once scaled, turned with the shooter or changed by a buff. The manager is a
 * singleton: Init fills the table, CalcWind sets the base wind, and the other readings derive from
 * that without altering it.
 */
#include "game/shooting/WindManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Core/Transform.h"
#include "support/TestWorld.h"

namespace {
// CalcWind reads the power bounds from whatever type it is given, so these two fields are enough.
struct RoundFactor {
  int MinWindPower = 0;
  int MaxWindPower = 0;
};
}  // namespace

TEST(WindManager, CalcWindTable) {
  testsupport::TestWorld w;
  auto& wind = WindManager::Instance();
  wind.Init(50);
  // The upper bound is exclusive unless it equals the lower: 3-4 can only give 3, while 5-5 gives
  // 5. With a maximum of 0 there is no wind.
  struct Case {
    int min, max;
    float power;  // -1: any of min .. max - 1
    bool draws;
  } cases[] = {{3, 4, 3, true}, {5, 5, 5, true}, {2, 0, 0, false}, {0, 0, 0, false}, {1, 4, -1, true}};
  for (const auto& c : cases) {
    const int before = wind.scriptRandom.Index();
    // Set to a nonzero value so that the reset made by a draw shows.
    wind.windResistance = 0.5f;
    wind.CalcWind(RoundFactor{c.min, c.max});
    const float len = glm::length(wind.realWind());
    // A draw uses up three table values and wraps at the table's 50; a round without wind uses
    // none.
    EXPECT_EQ(wind.scriptRandom.Index(), c.draws ? (before + 3) % 50 : before) << c.min << "-" << c.max;
    if (c.power >= 0) {
      EXPECT_NEAR(len, c.power * 0.005f, 1e-6f) << c.min << "-" << c.max;
    } else {
      EXPECT_GE(len, c.min * 0.005f - 1e-6f);
      EXPECT_LE(len, (c.max - 1) * 0.005f + 1e-6f);
    }
    if (c.draws) {
      EXPECT_EQ(wind.windResistance, 0.0f);
      // In the shooter's x-y plane, tilted by at most 30 degrees from the side axis.
      EXPECT_EQ(wind.realWind().z, 0.0f);
      // The sine of 30 degrees is 0.5, so the height is at most half the length.
      EXPECT_LE(std::abs(wind.realWind().y), len * 0.5f + 1e-6f);
    }
  }
  wind.CalcWind(RoundFactor{3, 4});
  // The activated wind is the real one times 20: 3 × 0.005 × 20 = 0.3.
  EXPECT_NEAR(glm::length(wind.getActivatedWind()), 0.3f, 1e-5f);
}

TEST(WindManager, BuffsRotationAndPower) {
  testsupport::TestWorld w;
  auto& wind = WindManager::Instance();
  wind.m_activatedWindForce = glm::vec3(0.02f, 0.0f, 0.0f);
  engine::GameObject* shooter = w.Create("ShooterParent");
  shooter->GetTransform()->SetEulerAngles({0, 90, 0});
  const glm::vec3 turned = wind.WindWithRotation(shooter->GetTransform());
  EXPECT_NEAR(turned.z, -0.02f, 1e-6f);  // local right turned a quarter about up
  EXPECT_NEAR(turned.x, 0.0f, 1e-6f);

  wind.OnOpenOrCloseWind(true);
  // Only the readings that include the buff drop to zero; the base wind is kept for when the buff
  // ends.
  EXPECT_EQ(wind.realWindWithBuff(), glm::vec3(0.0f));
  EXPECT_EQ(wind.WindWithRotation(shooter->GetTransform()), glm::vec3(0.0f));
  EXPECT_EQ(wind.realWind(), glm::vec3(0.02f, 0.0f, 0.0f));
  wind.originBuff = 0.25f;
  wind.OnOpenOrCloseWind(false);
  // The origin buff of 0.25 takes a quarter off: 0.02 × 0.75 × 20 = 0.3.
  EXPECT_NEAR(wind.getActivatedWindWithBuff().x, 0.02f * 0.75f * 20.0f, 1e-6f);

  EXPECT_EQ(WindManager::getWindPower(glm::vec3(0.0f)), WindPower::None);
  EXPECT_EQ(WindManager::getWindPower({1.49f, 0, 0}), WindPower::Weak);
  // Strong begins at exactly 1.5, whatever the direction.
  EXPECT_EQ(WindManager::getWindPower({0, 1.5f, 0}), WindPower::Strong);
  wind.Clear();
  EXPECT_EQ(wind.realWind(), glm::vec3(0.0f));
  EXPECT_TRUE(wind.scriptRandom.Values().empty());
}
