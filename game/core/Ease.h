#pragma once
// Easing curves in the start/change/elapsed/duration form: each takes the total change, the
// seconds elapsed, the duration in seconds and the start value, and returns the eased value.
// Pure, clock-free and allocation-free. Progress is clamped, so every curve returns the start
// value at elapsed <= 0 (the exponential ones excepted) and holds its end value from
// elapsed >= duration on.
class Ease {
 public:
  using Fn = float (*)(float variation, float elapsed, float delay, float offset);

  // elapsed / duration clamped to [0, 1]; 1 for a zero duration and positive elapsed.
  static float CalcProgress(float elapsed, float duration);
  // elapsed / (duration / 2) clamped to [0, 2].
  static float CalcProgressInHalf(float elapsed, float duration);

  static float Linear(float variation, float elapsed, float delay, float offset);
  static float Swing(float variation, float elapsed, float delay, float offset);
  static float QuadIn(float variation, float elapsed, float delay, float offset);
  static float QuadOut(float variation, float elapsed, float delay, float offset);
  static float QuadInOut(float variation, float elapsed, float delay, float offset);
  static float QuadOutIn(float variation, float elapsed, float delay, float offset);
  static float SineIn(float variation, float elapsed, float delay, float offset);
  static float SineOut(float variation, float elapsed, float delay, float offset);
  static float SineInOut(float variation, float elapsed, float delay, float offset);
  static float SineOutIn(float variation, float elapsed, float delay, float offset);
  static float CubicIn(float variation, float elapsed, float delay, float offset);
  static float CubicOut(float variation, float elapsed, float delay, float offset);
  static float CubicInOut(float variation, float elapsed, float delay, float offset);
  static float CubicOutIn(float variation, float elapsed, float delay, float offset);
  static float QuartIn(float variation, float elapsed, float delay, float offset);
  static float QuartOut(float variation, float elapsed, float delay, float offset);
  static float QuartInOut(float variation, float elapsed, float delay, float offset);
  static float QuartOutIn(float variation, float elapsed, float delay, float offset);
  static float QuintIn(float variation, float elapsed, float delay, float offset);
  static float QuintOut(float variation, float elapsed, float delay, float offset);
  static float QuintInOut(float variation, float elapsed, float delay, float offset);
  static float QuintOutIn(float variation, float elapsed, float delay, float offset);
  static float ExpoIn(float variation, float elapsed, float delay, float offset);
  static float ExpoOut(float variation, float elapsed, float delay, float offset);
  static float ExpoInOut(float variation, float elapsed, float delay, float offset);
  static float ExpoOutIn(float variation, float elapsed, float delay, float offset);
  static float CircIn(float variation, float elapsed, float delay, float offset);
  static float CircOut(float variation, float elapsed, float delay, float offset);
  static float CircInOut(float variation, float elapsed, float delay, float offset);
  static float CircOutIn(float variation, float elapsed, float delay, float offset);
};
