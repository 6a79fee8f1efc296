#pragma once
// The glyphs of one TrueType font (SDL2_ttf) rasterised once at a fixed pixel size into a
// single-channel atlas texture (sampled as white with the coverage as alpha). Glyphs are added
// on first use; a full atlas starts over at the next frame. Needs a current GL context.
#include <glm/vec2.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Window/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

class GlyphAtlas {
 public:
  static constexpr int PIXEL_SIZE = 48;  // pixels per em in the atlas
  static constexpr int SIZE = 2048;      // atlas width and height

  struct Glyph {
    bool ink = false;       // false for blanks (and glyphs that did not fit)
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::vec2 size{0.0f};   // ink box in atlas pixels
    float bottom = 0.0f;    // ink bottom above the baseline, atlas pixels
  };

  GlyphAtlas() = default;
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Opens the font and makes the texture; false with `error` saying why.
  bool Open(const std::string& path, std::string& error);
  // Starts over when the atlas ran full last frame.
  void BeginFrame();
  const Glyph& Get(char32_t c);
  // Whether the font has a glyph of its own for `c` (otherwise it draws its missing-glyph box).
  bool Has(char32_t c) const;
  // Sends glyphs added since the last call to the texture.
  void Upload();
  GLuint Texture() const { return texture_; }

 private:
  Glyph Rasterise(char32_t c);
  void Reset();

  TTF_Font* font_ = nullptr;
  bool ttfInit_ = false;
  GLuint texture_ = 0;
  std::vector<unsigned char> pixels_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  int dirtyMin_ = SIZE, dirtyMax_ = 0;  // rows changed since the last upload
  bool full_ = false;
};

}  // namespace engine::ui
