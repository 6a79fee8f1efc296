/*
 * Works out the texture's memory in bytes from its size, colour format and depth bits.
 */
#include "engine/Render/RenderTexture.h"

namespace engine {

long long RenderTexture::GetMemorySize() const {
  long long perPixel = 4;
  switch (format) {
    case RenderTextureFormat::ARGBHalf:
      perPixel = 8;
      break;
    case RenderTextureFormat::ARGBFloat:
      perPixel = 16;
      break;
    case RenderTextureFormat::RGB565:
    case RenderTextureFormat::RHalf:
      perPixel = 2;
      break;
    case RenderTextureFormat::Depth:
    case RenderTextureFormat::Shadowmap:
      perPixel = 0;
      break;
    default:
      break;
  }
  // Depth formats count no colour bytes, only this depth part. For 1920 x 1080 in ARGBHalf with 24
  // depth bits: (8 + 4) * 2073600 = 24883200.
  return perPixel * width * height + (depth > 0 ? (depth >= 24 ? 4LL : 2LL) * width * height : 0);
}

}  // namespace engine
