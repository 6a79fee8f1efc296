#include "engine/UI/ScrollMath.h"

#include <gtest/gtest.h>

using engine::ScrollMath;

TEST(ScrollMath, InertiaDeceleratesByTheRatePerSecond) {
  // v <- v * 0.135^(1/60); p <- p + v/60, computed by hand in double precision.
  const double expected[][2] = {{1160.6113, 19.343522},
                                {1122.5156, 38.052115},
                                {1085.6702, 56.146619},
                                {1050.0343, 73.647191},
                                {1015.5681, 90.573327}};
  float p = 0, v = 1200;
  for (const auto& e : expected) {
    ScrollMath::GlideAxis(p, v, 0, true, 0.1f, true, 0.135f, 1.0f / 60);
    EXPECT_NEAR(v, e[0], 1e-2);
    EXPECT_NEAR(p, e[1], 1e-3);
  }
  // Below 1 unit/s the glide stops.
  v = 1.001f;
  ScrollMath::GlideAxis(p, v, 0, true, 0.1f, true, 0.135f, 1.0f / 60);
  EXPECT_EQ(v, 0.0f);
  // Without inertia it stops at once.
  v = 500;
  ScrollMath::GlideAxis(p, v, 0, true, 0.1f, false, 0.135f, 1.0f / 60);
  EXPECT_EQ(v, 0.0f);
}

TEST(ScrollMath, ElasticReturnFollowsTheDampedSpring) {
  // Released 50 units past the end; the offset is recomputed from the position every frame.
  const double expected[][2] = {{-47.777040, 238.88520}, {-42.799605, 342.39684},
                                {-36.807092, 368.07092}, {-30.774344, 351.70679}};
  float p = -50, v = 0;
  for (const auto& e : expected) {
    ScrollMath::GlideAxis(p, v, -p, true, 0.1f, true, 0.135f, 1.0f / 60);
    EXPECT_NEAR(p, e[0], 1e-3);
    EXPECT_NEAR(v, e[1], 1e-2);
  }
  for (int i = 0; i < 120; ++i) ScrollMath::GlideAxis(p, v, -p, true, 0.1f, true, 0.135f, 1.0f / 60);
  EXPECT_EQ(p, 0.0f);  // lands exactly on the end without overshooting
  EXPECT_EQ(v, 0.0f);
}

TEST(ScrollMath, RubberBandAndOffsets) {
  EXPECT_NEAR(ScrollMath::RubberDelta(100, 400), 48.351648, 1e-4);
  EXPECT_NEAR(ScrollMath::RubberDelta(-100, 400), -48.351648, 1e-4);
  EXPECT_EQ(ScrollMath::RubberDelta(10, 0), 0.0f);
  // View 0..100 high; content 300 high.
  glm::vec2 vmin(0, 0), vmax(100, 100);
  EXPECT_EQ(ScrollMath::Offset(vmin, vmax, {0, -200}, {100, 100}, false, true, {0, 0}), glm::vec2(0, 0));
  EXPECT_EQ(ScrollMath::Offset(vmin, vmax, {0, -200}, {100, 100}, false, true, {0, -30}), glm::vec2(0, 30));
  EXPECT_EQ(ScrollMath::Offset(vmin, vmax, {0, -200}, {100, 100}, false, true, {0, 230}), glm::vec2(0, -30));
  // A short list is widened to the view and rests against the top (pivot at the top).
  glm::vec2 size(100, 40), centre(50, 80);
  ScrollMath::AdjustBounds({100, 100}, {0.5f, 1.0f}, size, centre);
  EXPECT_EQ(size, glm::vec2(100, 100));
  EXPECT_FLOAT_EQ(centre.y, 50);
}
