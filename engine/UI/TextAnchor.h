#pragma once
// Where content sits inside a rect: texts inside their rect, a layout group's children inside
// the group. Row-major from the upper left, as stored in content by name or number.
namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 along x (left to right) for axis 0, along y from the top for axis 1.
inline float AlignmentOnAxis(TextAnchor a, int axis) {
  int v = static_cast<int>(a);
  return axis == 0 ? static_cast<float>(v % 3) * 0.5f : static_cast<float>(v / 3) * 0.5f;
}

}  // namespace engine
