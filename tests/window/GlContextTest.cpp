#include "engine/Window/GlContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Window/Gl.h"
#include "window/GlTestSupport.h"

namespace {

TEST(GlContext, HiddenWindowClearsAndReadsBackTopRowFirst) {
  WINDOW_TEST_CONTEXT(ctx, 64, 32);
  engine::gl::ForeignAllocations foreign;  // the software rasterizer keeps its clear code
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
  EXPECT_EQ(px[2], 255);  // first row read is the top: blue
  EXPECT_EQ(px[0], 0);
  const auto bottom = windowtest::PixelAt(*ctx, px, 0, 0);
  EXPECT_EQ(bottom.r, 255);
  EXPECT_EQ(bottom.b, 0);
  EXPECT_EQ(windowtest::PixelAt(*ctx, px, w - 1, h - 1).b, 255);
  EXPECT_TRUE(engine::gl::CheckErrors("GlContextTest"));
}

}  // namespace
