/*
 * Converts by taking sign, exponent and mantissa apart and shifting the exponent bias by 112, the
 * difference between 127 and 15. The narrowing direction handles NaN and infinity, overflow,
 * underflow, subnormals and normals in that order, and each step relies on the earlier ones having
 * returned. The widening direction needs no rounding.
 */
#include "game/core/PackedVector/HalfTypeHelper.h"

#include <bit>
#include <cmath>

namespace PackedVector {

std::uint16_t HalfTypeHelper::Convert(float value) {
  const std::uint32_t x = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t sign = (x >> 16) & 0x8000u;
  const std::uint32_t absx = x & 0x7FFFFFFFu;
  if (absx >= 0x7F800000u) {
    // Infinity, or NaN kept quiet with the top of its payload.
    return static_cast<std::uint16_t>(absx > 0x7F800000u ? sign | 0x7E00u | ((absx >> 13) & 0x3FFu)
                                                         : sign | 0x7C00u);
  }
  if (absx >= 0x477FF000u) return static_cast<std::uint16_t>(sign | 0x7C00u);  // >= 65520 rounds up
  if (absx < 0x33000000u) return static_cast<std::uint16_t>(sign);              // < 2^-25
  const int exp = static_cast<int>(absx >> 23);
  if (exp < 113) {
    // Subnormal half: m * 2^-24 with the float's full mantissa shifted into place.
    const std::uint32_t mant = (absx & 0x7FFFFFu) | 0x800000u;
    // exp is 102 to 112 here, so shift runs from 24 down to 14. For 2^-24, exp is 103 and shift
    // 23, which turns 0x800000 into 1, the smallest subnormal.
    const int shift = 126 - exp;
    std::uint32_t half = mant >> shift;
    const std::uint32_t rem = mant & ((1u << shift) - 1);
    const std::uint32_t halfway = 1u << (shift - 1);
    if (rem > halfway || (rem == halfway && (half & 1u))) ++half;  // may carry into the smallest normal
    return static_cast<std::uint16_t>(sign | half);
  }
  // Rebiases the exponent and keeps the top 10 mantissa bits: 1.0f has exp 127, giving 15 << 10,
  // or 0x3C00.
  std::uint32_t half = (static_cast<std::uint32_t>(exp - 112) << 10) | ((absx >> 13) & 0x3FFu);
  const std::uint32_t rem = absx & 0x1FFFu;
  if (rem > 0x1000u || (rem == 0x1000u && (half & 1u))) ++half;  // a carry moves into the exponent
  return static_cast<std::uint16_t>(sign | half);
}

float HalfTypeHelper::Convert(std::uint16_t value) {
  const std::uint32_t sign = static_cast<std::uint32_t>(value & 0x8000u) << 16;
  const std::uint32_t exp = (value >> 10) & 0x1Fu;
  const std::uint32_t mant = value & 0x3FFu;
  if (exp == 0) {
    const float magnitude = std::ldexp(static_cast<float>(mant), -24);
    // Negating a zero magnitude gives -0.0f, so the sign of zero survives.
    return sign ? -magnitude : magnitude;
  }
  if (exp == 31) return std::bit_cast<float>(sign | 0x7F800000u | (mant << 13));
  return std::bit_cast<float>(sign | ((exp + 112) << 23) | (mant << 13));
}

}  // namespace PackedVector
