#pragma once
// The layout pass over a rect and everything below it: layout sizes bottom-up, then
// controllers top-down (self controllers before groups), horizontal before vertical. The UI
// runs it over every root canvas each frame before pointer events; game code forces it after
// changing a layout's children to read the result at once.
namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

}  // namespace engine
