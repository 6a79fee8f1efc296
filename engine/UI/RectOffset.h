#pragma once
// Padding of a layout group in canvas units: distances from the left, right, top and bottom
// edges of the group's rect.
namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;

  template <class V>
  void Visit(V& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

}  // namespace engine
