#pragma once
// xorshift128 random-number generator. The shared instance belongs to the run: every
// application start reseeds it from the run's seed source (engine::Seed) in a fixed order,
// so one seed repeats its sequence.
#include <cstdint>

namespace engine::util {

class XorShift {
 public:
  explicit XorShift(std::uint64_t seed);
  static XorShift& Shared();

  void Reseed(std::uint64_t seed);
  // Next 32-bit state word.
  std::uint32_t NextUInt();
  // Low 31 bits of the next state word divided by 2^31, rounded to single precision.
  float NextSingle();
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int NextInt(int min, int maxExclusive);

 private:
  std::uint32_t x_, y_, z_, w_;
};

}  // namespace engine::util
