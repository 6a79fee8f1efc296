/*
 * Turns an in-memory image file into packed RGBA pixels through stb_image: the header is probed
 * for the size, the full decode runs only if that size is accepted, and the result is copied from
 * the library's buffer into the caller's vector.
 */
#include "engine/Resources/ImageFile.h"

#include <stb_image.h>

#include <cstring>
#include <limits>

namespace engine::image {

bool Decode(std::string_view bytes, Pixels& out, std::string& error) {
  out = Pixels{};
  if (bytes.empty()) {
    error = "empty image file";
    return false;
  }
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "image file too large";
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The size first, so an oversized image is refused before its pixels are allocated.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    error = std::string("not an image (") + stbi_failure_reason() + ")";
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." +
            std::to_string(kMaxSide) + " a side";
    return false;
  }
  // The final 4 forces four channels whatever the file holds; the buffer size below relies on it.
  stbi_uc* px = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!px) {
    error = std::string("cannot decode the image (") + stbi_failure_reason() + ")";
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::memcpy(out.rgba.data(), px, out.rgba.size());
  stbi_image_free(px);
  return true;
}

}  // namespace engine::image
