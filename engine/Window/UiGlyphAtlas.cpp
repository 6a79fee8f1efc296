/*
 * Glyphs are drawn by SDL_ttf, cropped to their ink and packed left to right in rows into a CPU
 * copy of the atlas, which is then sent to a GL texture. Lookups fill the atlas on demand and only
 * widen a band of changed rows; the texture sees them when Upload runs, so that must come after
 * the lookups and before the draw that uses them. When space runs out, further new glyphs stay
 * blank until BeginFrame clears everything.
 */
#include "engine/Window/UiGlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/Core/Log.h"

namespace engine::ui {

namespace {
constexpr int PAD = 3;  // empty pixels around each glyph, so filtering never reaches a neighbour
}

GlyphAtlas::~GlyphAtlas() {
  gl::ForeignAllocations foreign;
  if (texture_) glDeleteTextures(1, &texture_);
  // The font has to be closed while the library is still running, so TTF_Quit comes last, and only
  // if TTF_Init succeeded here.
  if (font_) TTF_CloseFont(font_);
  if (ttfInit_) TTF_Quit();
}

bool GlyphAtlas::Open(const std::string& path, std::string& error) {
  gl::ForeignAllocations foreign;
  if (!ttfInit_) {
    if (TTF_Init() != 0) {
      error = std::string("cannot start the font library: ") + TTF_GetError();
      return false;
    }
    ttfInit_ = true;
  }
  font_ = TTF_OpenFont(path.c_str(), PIXEL_SIZE);
  if (!font_) {
    error = "cannot open the font " + path + ": " + TTF_GetError();
    return false;
  }
  // One byte of coverage per pixel, kept for the atlas's lifetime so that Upload can send whole
  // rows from it.
  pixels_.assign(static_cast<std::size_t>(SIZE) * SIZE, 0);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, SIZE, SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampled as white with the coverage as alpha, like any other UI texture.
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  // The minifying filter reads mipmaps, and a texture lacking those levels would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  return gl::CheckErrors("GlyphAtlas::Open");
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  penX_ = penY_ = rowHeight_ = 0;
  dirtyMin_ = 0;
  // Every row counts as changed, so the next Upload also wipes the old glyphs from the texture.
  dirtyMax_ = SIZE;
  full_ = false;
}

void GlyphAtlas::BeginFrame() {
  // Clearing waits for the frame's start because quads already built hold texture coordinates of
  // the current packing. References from Get end here too.
  if (full_) Reset();
}

bool GlyphAtlas::Has(char32_t c) const {
  return font_ && TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c)) != 0;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  // Blank results are stored as well, so a space or a failed glyph is tried once until the next
  // Reset. The reference stays valid while other glyphs are added.
  return glyphs_.emplace(c, Rasterise(c)).first->second;
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(char32_t c) {
  Glyph g;
  if (!font_ || full_ || c > 0x10FFFF) return g;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
  if (!s) return g;
  SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  // When no conversion was needed both names mean one surface, which must be freed only once.
  if (argb != s) SDL_FreeSurface(s);
  if (!argb) return g;
  SDL_LockSurface(argb);
  auto alphaAt = [&](int x, int y) {
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels and
    // not by the width.
    const auto* row = static_cast<const Uint32*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * (argb->pitch / 4);
    return static_cast<unsigned char>(row[x] >> 24);
  };
  // The ink box: rows and columns with any coverage.
  int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
  for (int y = 0; y < argb->h; ++y) {
    for (int x = 0; x < argb->w; ++x) {
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  // Without any covered pixel x1 is still -1, and the glyph stays blank.
  if (x1 >= 0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // A glyph takes its ink plus PAD on both sides. If that passes the right edge, a new row
    // starts above the tallest glyph of the current one.
    if (penX_ + w + 2 * PAD > SIZE) {
      penX_ = 0;
      penY_ += rowHeight_;
      rowHeight_ = 0;
    }
    if (penY_ + h + 2 * PAD > SIZE || w + 2 * PAD > SIZE) {
      if (!full_) Log::Warning("window: the UI glyph atlas is full; it starts over next frame");
      full_ = true;
    } else {
      const int ox = penX_ + PAD, oy = penY_ + PAD;
      for (int y = 0; y < h; ++y) {
        // Atlas rows run bottom up (texture v), so the glyph's top row goes last.
        unsigned char* dst = &pixels_[static_cast<std::size_t>(oy + h - 1 - y) * SIZE + ox];
        for (int x = 0; x < w; ++x) dst[x] = alphaAt(x0 + x, y0 + y);
      }
      g.ink = true;
      g.size = glm::vec2(w, h);
      g.uvMin = glm::vec2(ox, oy) / static_cast<float>(SIZE);
      g.uvMax = glm::vec2(ox + w, oy + h) / static_cast<float>(SIZE);
      // The rendered line puts the baseline at the font's ascent from the top.
      g.bottom = static_cast<float>(TTF_FontAscent(font_) - (y1 + 1));
      penX_ += w + 2 * PAD;
      rowHeight_ = std::max(rowHeight_, h + 2 * PAD);
      dirtyMin_ = std::min(dirtyMin_, penY_);
      dirtyMax_ = std::max(dirtyMax_, penY_ + rowHeight_);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return g;
}

void GlyphAtlas::Upload() {
  if (!texture_ || dirtyMin_ >= dirtyMax_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMin_, SIZE, dirtyMax_ - dirtyMin_, GL_RED, GL_UNSIGNED_BYTE,
                  &pixels_[static_cast<std::size_t>(dirtyMin_) * SIZE]);
  // The partial upload changes the full-size level only, so the smaller ones are rebuilt from it.
  glGenerateMipmap(GL_TEXTURE_2D);
  // An empty band: the next glyph's rows replace both ends through min and max.
  dirtyMin_ = SIZE;
  dirtyMax_ = 0;
}

}  // namespace engine::ui
