#include "engine/Window/GlContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Window/Gl.h"

namespace {

TEST(GlContext, HiddenWindowClearsAndReadsBackTopRowFirst) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  std::string error;
  auto ctx = engine::GlContext::Open(64, 32, false, "test", error);
  ASSERT_TRUE(ctx) << error;
  glViewport(0, 0, ctx->GetWidth(), ctx->GetHeight());
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The bottom half red: ReadPixels rows run from the top, so red is in the second half.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, ctx->GetWidth(), ctx->GetHeight() / 2);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  const auto px = ctx->ReadPixels();
  const int w = ctx->GetWidth(), h = ctx->GetHeight();
  ASSERT_EQ(px.size(), static_cast<std::size_t>(w * h * 4));
  EXPECT_EQ(px[2], 255);  // top left: blue
  EXPECT_EQ(px[0], 0);
  const std::size_t last = (static_cast<std::size_t>(h - 1) * w) * 4;
  EXPECT_EQ(px[last], 255);  // bottom left: red
  EXPECT_EQ(px[last + 2], 0);
  EXPECT_TRUE(engine::gl::CheckErrors("GlContextTest"));
}

}  // namespace
