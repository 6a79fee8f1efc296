#pragma once
// A texture as state: name, size and sampling settings. No pixels are held; a window back end
// would upload them. Textures come from content or are made at run time.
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

  // Bytes a device would hold for it (4 per pixel for colour textures).
  virtual long long GetMemorySize() const { return 4LL * width * height; }
};

}  // namespace engine
