#pragma once
// Image files decoded to pixels: PNG (and the other formats stb_image reads) to 8-bit RGBA,
// rows from the top. Used by the texture loader; the drawing back ends upload the pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::image {

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows from the top
};

// Decodes `bytes`; false with `error` set (what is wrong, not the file's name) on bad input.
// Images larger than kMaxSide on a side are refused.
bool Decode(std::string_view bytes, Pixels& out, std::string& error);

constexpr int kMaxSide = 8192;

}  // namespace engine::image
