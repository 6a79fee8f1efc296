#include "engine/Util/XorShift.h"

namespace engine::util {

XorShift::XorShift(std::uint64_t seed) { Reseed(seed); }

XorShift& XorShift::Shared() {
  // Seeded by Application::Start from the run's seed, in the run's fixed order; it never
  // draws a seed itself.
  static XorShift shared(0);
  return shared;
}

void XorShift::Reseed(std::uint64_t seed) {
  // Four state words from the seed; the all-zero state is a fixed point, so avoid it.
  x_ = static_cast<std::uint32_t>(seed) ^ 0x75BCD15u;
  y_ = static_cast<std::uint32_t>(seed >> 32) ^ 0x159A55E5u;
  z_ = 0x1F123BB5u;
  w_ = 0x5491333u;
  if ((x_ | y_ | z_ | w_) == 0) w_ = 1;
}

std::uint32_t XorShift::NextUInt() {
  std::uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = (w_ ^ (w_ >> 19)) ^ (t ^ (t >> 8));
  return w_;
}

float XorShift::NextSingle() {
  return static_cast<float>(static_cast<double>(NextUInt() & 0x7FFFFFFFu) / 2147483648.0);
}

int XorShift::NextInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

}  // namespace engine::util
