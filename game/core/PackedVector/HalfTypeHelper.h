#pragma once
// Conversion between 32-bit floats and IEEE 754 half-precision bit patterns.
#include <cstdint>

namespace PackedVector {

class HalfTypeHelper {
 public:
  // Rounds to nearest, ties to even; small magnitudes become subnormal halves, those below
  // half the smallest subnormal signed zero; overflow gives infinity; NaN stays NaN.
  static std::uint16_t Convert(float value);
  // Exact, subnormal halves included.
  static float Convert(std::uint16_t value);
};

}  // namespace PackedVector
