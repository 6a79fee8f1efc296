#pragma once
// A texture cameras render into. Create/Release mark whether a device copy would exist;
// nothing is drawn into it headless, but its size and format are what a camera uses.
#include "engine/Render/Texture.h"

namespace engine {

enum class RenderTextureFormat {
  ARGB32 = 0,
  Depth = 1,
  ARGBHalf = 2,
  Shadowmap = 3,
  RGB565 = 4,
  ARGBFloat = 11,
  RHalf = 15,
  Default = 7
};

class RenderTexture : public Texture {
 public:
  RenderTexture() = default;
  RenderTexture(int w, int h, int depthBits, RenderTextureFormat fmt = RenderTextureFormat::Default)
      : Texture(w, h), depth(depthBits), format(fmt) {}

  int depth = 24;  // bits of the depth buffer: 0, 16 or 24
  RenderTextureFormat format = RenderTextureFormat::Default;
  bool useMipMap = false;
  int antiAliasing = 1;

  bool Create() {
    created_ = width > 0 && height > 0;
    return created_;
  }
  void Release() { created_ = false; }
  bool IsCreated() const { return created_; }
  long long GetMemorySize() const override;

  // The texture rendering goes to when no camera names one (null: the screen).
  static RenderTexture* GetActive() { return active_; }
  static void SetActive(RenderTexture* rt) { active_ = rt; }

 private:
  bool created_ = false;
  static inline RenderTexture* active_ = nullptr;
};

}  // namespace engine
