#pragma once
// What the window back end's tests share: a hidden window with a GL 3.3 context of a given
// size (tests skip without a display), the screen set to that size, and pixel reads with the
// engine's screen convention (x from the left, y from the bottom).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input/Screen.h"
#include "engine/Window/GlContext.h"

namespace windowtest {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// Opens the hidden context and sets the screen to its size; null when there is no display
// (the caller skips) and a test failure when a display is there but the context fails.
inline std::unique_ptr<engine::GlContext> OpenContext(int width, int height) {
  if (!std::getenv("DISPLAY")) return nullptr;
  std::string error;
  auto ctx = engine::GlContext::Open(width, height, false, "test", error);
  EXPECT_TRUE(ctx) << error;
  if (ctx) engine::Screen::SetResolution(ctx->GetWidth(), ctx->GetHeight());
  return ctx;
}

#define WINDOW_TEST_CONTEXT(var, w, h)                                \
  auto var = ::windowtest::OpenContext(w, h);                         \
  if (!var) {                                                         \
    if (::testing::Test::HasFailure()) return;                        \
    GTEST_SKIP() << "no display";                                     \
  }

// The pixel at (x, y) in screen pixels (origin bottom left) of a ReadPixels result.
inline Rgba PixelAt(const engine::GlContext& ctx, const std::vector<std::uint8_t>& px, int x, int y) {
  const int w = ctx.GetWidth(), h = ctx.GetHeight();
  const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

}  // namespace windowtest
