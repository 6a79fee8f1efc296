/*
 * Computes each curve from a clamped progress value, scaled by the total change and added to the
 * start value. Simple curves mostly use p, from 0 to 1. Most two-part curves use h, from 0 to 2,
 * with v as half the change: below 1 the first half runs from b to b + v, and from 1 on the second
 * half covers the other v. The parameter called delay is the duration.
 */
#include "game/core/Ease.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

float Pow2(float x) { return std::pow(2.0f, x); }
float Sq(float x) { return x * x; }
float Cube(float x) { return x * x * x; }
float Four(float x) { return Sq(x) * Sq(x); }
float Five(float x) { return Four(x) * x; }
}  // namespace

// The duration is tested first, which avoids a division by zero; a negative one is treated the
// same way. Otherwise 0.5 s of 2 s gives 0.25.
float Ease::CalcProgress(float elapsed, float duration) {
  if (duration <= 0) return elapsed > 0 ? 1.f : 0.f;
  return std::clamp(elapsed / duration, 0.f, 1.f);
}

// 1.5 s of 2 s gives 1.5, which is halfway through the second half.
float Ease::CalcProgressInHalf(float elapsed, float duration) {
  if (duration <= 0) return elapsed > 0 ? 2.f : 0.f;
  return std::clamp(elapsed / (duration * 0.5f), 0.f, 2.f);
}

// Declares its locals in the calling function, so it relies on the parameter names used there; the
// void casts silence warnings about locals a curve does not use.
#define EASE_P const float c = variation, b = offset, p = CalcProgress(elapsed, delay); (void)c; (void)b; (void)p
#define EASE_H const float b = offset, h = CalcProgressInHalf(elapsed, delay), v = variation / 2; (void)b; (void)h; (void)v

float Ease::Linear(float variation, float elapsed, float delay, float offset) { EASE_P; return c * p + b; }
// Same formula as QuadOut; p = 0.5 already gives 0.75 of the change.
float Ease::Swing(float variation, float elapsed, float delay, float offset) { EASE_P; return b - c * p * (p - 2); }
float Ease::QuadIn(float variation, float elapsed, float delay, float offset) { EASE_P; return c * Sq(p) + b; }
float Ease::QuadOut(float variation, float elapsed, float delay, float offset) { EASE_P; return b - c * p * (p - 2); }
float Ease::QuadInOut(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  // The second half is a falling parabola: with b = 0 and c = 10, v is 5 and h = 1.5 gives 5 +
  // 3.75 = 8.75.
  return h < 1 ? v * Sq(h) + b : b + v - v * (h - 1) * (h - 3);
}
float Ease::QuadOutIn(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  return h < 1 ? b - v * h * (h - 2) : b + v + v * Sq(h - 1);
}
float Ease::SineIn(float variation, float elapsed, float delay, float offset) {
  EASE_P;
  return c - c * std::cos(p * kHalfPi) + b;
}
float Ease::SineOut(float variation, float elapsed, float delay, float offset) {
  EASE_P;
  return c * std::sin(p * kHalfPi) + b;
}
// Needs no branch: the cosine runs over half a turn, from 1 to -1, and so covers both halves.
float Ease::SineInOut(float variation, float elapsed, float delay, float offset) {
  EASE_P;
  const float v = c / 2;
  return -v * (std::cos(p * kPi) - 1) + b;
}
float Ease::SineOutIn(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  return h < 1 ? v * std::sin(h * kHalfPi) + b : b + v + v - v * std::cos((h - 1) * kHalfPi);
}
float Ease::CubicIn(float variation, float elapsed, float delay, float offset) { EASE_P; return c * Cube(p) + b; }
float Ease::CubicOut(float variation, float elapsed, float delay, float offset) {
  EASE_P;
  // p - 1 runs from -1 to 0 and its cube keeps the sign, so adding 1 gives a rise from 0 to 1.
  return c * (Cube(p - 1) + 1) + b;
}
float Ease::CubicInOut(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  return h < 1 ? v * Cube(h) + b : b + v + v * (Cube(h - 2) + 1);
}
float Ease::CubicOutIn(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  return h < 1 ? v * (Cube(h - 1) + 1) + b : b + v + v * Cube(h - 1);
}
float Ease::QuartIn(float variation, float elapsed, float delay, float offset) { EASE_P; return c * Four(p) + b; }
float Ease::QuartOut(float variation, float elapsed, float delay, float offset) {
  EASE_P;
  // An even power loses the sign and falls from 1 to 0, so the term is subtracted here where the
  // cubic and quintic curves add it.
  return b - c * (Four(p - 1) - 1);
}
float Ease::QuartInOut(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  return h < 1 ? v * Four(h) + b : b + v - v * (Four(h - 2) - 1);
}
float Ease::QuartOutIn(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  return h < 1 ? b - v * (Four(h - 1) - 1) : b + v + v * Four(h - 1);
}
float Ease::QuintIn(float variation, float elapsed, float delay, float offset) { EASE_P; return c * Five(p) + b; }
float Ease::QuintOut(float variation, float elapsed, float delay, float offset) {
  EASE_P;
  return c * (Five(p - 1) + 1) + b;
}
float Ease::QuintInOut(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  return h < 1 ? v * Five(h) + b : b + v + v * (Five(h - 2) + 1);
}
float Ease::QuintOutIn(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  return h < 1 ? v * (Five(h - 1) + 1) + b : b + v + v * Five(h - 1);
}
float Ease::ExpoIn(float variation, float elapsed, float delay, float offset) {
  EASE_P;
  // At p = 0 the power is 1/1024, not 0, so the curve starts c/1024 away from b; it ends exactly
  // on b + c.
  return c * Pow2(10 * (p - 1)) + b;
}
float Ease::ExpoOut(float variation, float elapsed, float delay, float offset) {
  EASE_P;
  // The mirror case: the start is exact, and the held end value is c/1024 short of b + c.
  return c * (1 - Pow2(-10 * p)) + b;
}
float Ease::ExpoInOut(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  return h < 1 ? v * Pow2(10 * (h - 1)) + b : b + v + v * (1 - Pow2(-10 * (h - 1)));
}
float Ease::ExpoOutIn(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  // Both ends are exact here; the remainder shows at the join instead, where the value steps from
  // just under to just over b + v.
  return h < 1 ? v * (1 - Pow2(-10 * h)) + b : b + v + v * Pow2(10 * (h - 2));
}
float Ease::CircIn(float variation, float elapsed, float delay, float offset) {
  EASE_P;
  // The clamp on p keeps the root's argument from going negative, which would give NaN. For p =
  // 0.6 the root is 0.8 and the result 0.2 of the change.
  return b - c * (std::sqrt(1 - Sq(p)) - 1);
}
float Ease::CircOut(float variation, float elapsed, float delay, float offset) {
  EASE_P;
  return c * std::sqrt(1 - Sq(p - 1)) + b;
}
float Ease::CircInOut(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  // h - 2 runs from -1 to 0 in the second half, so this root's argument also stays within 0 to 1.
  return h < 1 ? b - v * (std::sqrt(1 - Sq(h)) - 1) : b + v + v * std::sqrt(1 - Sq(h - 2));
}
float Ease::CircOutIn(float variation, float elapsed, float delay, float offset) {
  EASE_H;
  return h < 1 ? v * std::sqrt(1 - Sq(h - 1)) + b : b + v - v * (std::sqrt(1 - Sq(h - 1)) - 1);
}
