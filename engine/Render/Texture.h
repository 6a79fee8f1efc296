#pragma once
// A texture as state: name, size and sampling settings, and for a picture file (".png") its
// decoded pixels, which a window back end uploads. Textures come from content or are made at
// run time; those described by ".texture.json" and those made at run time hold no pixels.
#include <cstdint>
#include <vector>

#include "engine/Core/Object.h"

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture : public Object {
 public:
  Texture() = default;
  Texture(int w, int h) : width(w), height(h) {}

  int width = 0;
  int height = 0;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  int anisoLevel = 1;
  int mipmapCount = 1;
  // 8-bit RGBA, rows from the top (width * height * 4 bytes); empty when there are no pixels.
  std::vector<std::uint8_t> pixels;

  // Bytes a device would hold for it (4 per pixel for colour textures).
  virtual long long GetMemorySize() const { return 4LL * width * height; }
};

}  // namespace engine
