#pragma once
// The arithmetic of the layout groups, on plain data: the sizes a group asks for (min,
// preferred, flexible per axis) and the slot (inset from the group's left or top edge, and
// size) of each child. The layout components gather the inputs from the hierarchy and apply
// the slots to the children's rect transforms.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/UI/RectOffset.h"
#include "engine/UI/TextAnchor.h"

namespace engine {

// What a child brings: its layout sizes per axis (x, y) and its own size when not controlled.
struct LayoutChildInput {
  glm::vec2 min{0.0f}, preferred{0.0f}, flexible{0.0f};
  glm::vec2 sizeDelta{0.0f};
};

// Where a child goes along one axis: `inset` from the left (axis 0) or top (axis 1) edge of the
// group's rect; `size` is applied only when `controlSize`.
struct LayoutSlot {
  float inset = 0.0f;
  float size = 0.0f;
  bool controlSize = false;
};

struct LayoutTotals {
  float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
};

struct LinearLayoutSettings {
  bool vertical = false;
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridLayoutSettings {
  RectOffset padding;
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
};

class LayoutCalculator {
 public:
  // A horizontal or vertical group: totals along `axis`.
  static LayoutTotals LinearTotals(const LinearLayoutSettings& s, const std::vector<LayoutChildInput>& children,
                                   int axis);
  // Slots along `axis` for a group whose rect is `rectSize` long on that axis.
  static std::vector<LayoutSlot> LinearSlots(const LinearLayoutSettings& s,
                                             const std::vector<LayoutChildInput>& children, int axis,
                                             float rectSize);

  // A grid: totals along x need only the count; along y they need the group's width too.
  static LayoutTotals GridTotals(const GridLayoutSettings& s, int childCount, int axis, float rectWidth);
  // Slots of every cell, x then y, for a group of size `rectSize`.
  static std::vector<std::pair<LayoutSlot, LayoutSlot>> GridSlots(const GridLayoutSettings& s, int childCount,
                                                                  glm::vec2 rectSize);
};

}  // namespace engine
