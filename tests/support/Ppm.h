#pragma once
// A binary PPM (P6, maxval 255) as the window's screenshot and the gallery write it.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

struct Ppm {
  struct Px {
    int r = 0, g = 0, b = 0;
  };
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // rows from the top
  // (x, y) in screen pixels from the lower left, as the probe lines and the facts give them.
  Px At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

inline bool ReadPpm(const std::filesystem::path& path, Ppm& out) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  if (!(in >> magic >> out.width >> out.height >> maxval) || magic != "P6" || maxval != 255) return false;
  in.get();  // the one white space after the header
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size())));
}

}  // namespace testsupport
