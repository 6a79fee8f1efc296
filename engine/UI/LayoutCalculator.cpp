/*
 * Computes group sizes and child slots from the arguments alone, keeping no state between calls.
 * Linear groups first reduce each child to min, preferred and flexible sizes, then either sum them
 * along the group's direction or take the largest across it; placement repeats those totals to
 * decide how to share the rect. Grids derive a column and row count, then turn each child index
 * into a cell. Totals include padding, while the content length given to StartOffset does not.
 */
#include "engine/UI/LayoutCalculator.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

struct ChildSizes {
  float min, preferred, flexible;
};

// An uncontrolled child counts with its own size as both min and preferred, so its slot cannot
// shrink below that size. A controlled child's preferred size is raised to its minimum.
ChildSizes SizesOf(const LayoutChildInput& c, int axis, bool control, bool forceExpand) {
  ChildSizes r{};
  if (!control) {
    r.min = c.sizeDelta[axis];
    r.preferred = r.min;
    r.flexible = 0.0f;
  } else {
    r.min = c.min[axis];
    r.preferred = std::max(c.min[axis], c.preferred[axis]);
    r.flexible = c.flexible[axis];
  }
  // Force expand gives even a rigid or uncontrolled child a weight of at least 1, so its slot
  // takes a share of the spare room.
  if (forceExpand) r.flexible = std::max(r.flexible, 1.0f);
  return r;
}

float PaddingSum(const RectOffset& p, int axis) {
  return static_cast<float>(axis == 0 ? p.horizontal() : p.vertical());
}
float PaddingStart(const RectOffset& p, int axis) { return static_cast<float>(axis == 0 ? p.left : p.top); }

// Inset of content `required` long (without padding) aligned inside a rect `available` long.
float StartOffset(const RectOffset& p, TextAnchor a, int axis, float required, float available) {
  // With 300 available, 200 required and padding of 10 at each end, the surplus is 80; an
  // alignment of 0.5 gives an inset of 10 + 40 = 50. Content that is too long makes the surplus
  // negative, and the same alignment then lets it overhang both ends equally.
  float surplus = available - (required + PaddingSum(p, axis));
  return PaddingStart(p, axis) + surplus * AlignmentOnAxis(a, axis);
}

}  // namespace

LayoutTotals LayoutCalculator::LinearTotals(const LinearLayoutSettings& s,
                                            const std::vector<LayoutChildInput>& children, int axis) {
  float pad = PaddingSum(s.padding, axis);
  bool control = axis == 0 ? s.childControlWidth : s.childControlHeight;
  bool expand = axis == 0 ? s.childForceExpandWidth : s.childForceExpandHeight;
  // The axis across the group's direction takes the largest child, along it the sum.
  bool across = s.vertical != (axis == 1);
  // Starting from the padding means a group without children still asks for that much.
  LayoutTotals t{pad, pad, 0.0f};
  for (const auto& c : children) {
    ChildSizes z = SizesOf(c, axis, control, expand);
    if (across) {
      t.min = std::max(z.min + pad, t.min);
      t.preferred = std::max(z.preferred + pad, t.preferred);
      t.flexible = std::max(z.flexible, t.flexible);
    } else {
      t.min += z.min + s.spacing;
      t.preferred += z.preferred + s.spacing;
      t.flexible += z.flexible;
    }
  }
  // The loop added a gap after every child, but the last has none: three children of 50 with
  // spacing 10 come to 180, then 170. An empty group added no gap, so nothing is taken off.
  if (!across && !children.empty()) {
    t.min -= s.spacing;
    t.preferred -= s.spacing;
  }
  // LinearSlots interpolates from min to preferred, so preferred must not be the smaller.
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

std::vector<LayoutSlot> LayoutCalculator::LinearSlots(const LinearLayoutSettings& s,
                                                      const std::vector<LayoutChildInput>& children, int axis,
                                                      float size) {
  std::vector<LayoutSlot> out;
  out.reserve(children.size());
  bool control = axis == 0 ? s.childControlWidth : s.childControlHeight;
  bool expand = axis == 0 ? s.childForceExpandWidth : s.childForceExpandHeight;
  float align = AlignmentOnAxis(s.childAlignment, axis);
  bool across = s.vertical != (axis == 1);
  if (across) {
    float inner = size - PaddingSum(s.padding, axis);
    for (const auto& c : children) {
      ChildSizes z = SizesOf(c, axis, control, expand);
      // A flexible child may fill the inner length, while a rigid one stops at its preferred size.
      // With size 100 and 10 of padding in total, a child preferring 40 gets 90 if flexible and 40
      // if not.
      float hi = z.flexible > 0.0f ? size : z.preferred;
      // The minimum wins over the maximum when they cross.
      float required = inner < z.min ? z.min : (inner > hi ? hi : inner);
      float start = StartOffset(s.padding, s.childAlignment, axis, required, size);
      if (control) {
        out.push_back({start, required, true});
      } else {
        // The child keeps its own size and is aligned within the slot: 30 in a slot of 90 with
        // alignment 0.5 moves in by 30.
        float inCell = (required - c.sizeDelta[axis]) * align;
        out.push_back({start + inCell, c.sizeDelta[axis], false});
      }
    }
    return out;
  }
  LayoutTotals t = LinearTotals(s, children, axis);
  float pos = PaddingStart(s.padding, axis);
  float flexMultiplier = 0.0f;
  float surplus = size - t.preferred;
  if (surplus > 0.0f) {
    if (t.flexible == 0.0f) {
      // No child can take the spare room, so the whole line shifts by the alignment. StartOffset
      // adds the padding itself, so it is removed from the total here to avoid counting it twice.
      pos = StartOffset(s.padding, s.childAlignment, axis, t.preferred - PaddingSum(s.padding, axis), size);
    } else if (t.flexible > 0.0f) {
      // Spare room per unit of weight: a surplus of 60 over weights 1 and 2 gives 20, so the
      // children grow by 20 and 40.
      flexMultiplier = surplus / t.flexible;
    }
  }
  float minMaxLerp = 0.0f;
  // Between the two totals, all children move the same fraction from min to preferred: totals of
  // 100 and 200 in a size of 150 give 0.5. The test avoids dividing zero by zero when the totals
  // are equal.
  if (t.min != t.preferred) minMaxLerp = std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f);
  for (const auto& c : children) {
    ChildSizes z = SizesOf(c, axis, control, expand);
    float childSize = z.min + (z.preferred - z.min) * minMaxLerp + z.flexible * flexMultiplier;
    if (control) {
      out.push_back({pos, childSize, true});
    } else {
      float inCell = (childSize - c.sizeDelta[axis]) * align;
      out.push_back({pos + inCell, c.sizeDelta[axis], false});
    }
    // Advances by the slot's length, not by the size the child keeps, so an uncontrolled child
    // cannot shift those after it.
    pos += childSize + s.spacing;
  }
  return out;
}

LayoutTotals LayoutCalculator::GridTotals(const GridLayoutSettings& s, int count, int axis, float rectWidth) {
  auto ceilDiv = [](int n, int d) { return d <= 0 ? 0 : (n + d - 1) / d; };
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (s.constraint == GridConstraint::FixedColumnCount) {
      minColumns = preferredColumns = std::max(1, s.constraintCount);
    } else if (s.constraint == GridConstraint::FixedRowCount) {
      minColumns = preferredColumns = ceilDiv(count, std::max(1, s.constraintCount));
    } else {
      minColumns = 1;
      // Prefers a roughly square grid: ten children have a root of about 3.16, hence four columns.
      // The minimum stays at one column, so a parent may squeeze the grid narrower.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    }
    float pad = static_cast<float>(s.padding.horizontal());
    // Each column brings one gap and the last is taken off: three columns of 100 with spacing 10
    // need 330 - 10 = 320. The negative flexible size means no opinion.
    return {pad + (s.cellSize.x + s.spacing.x) * static_cast<float>(minColumns) - s.spacing.x,
            pad + (s.cellSize.x + s.spacing.x) * static_cast<float>(preferredColumns) - s.spacing.x, -1.0f};
  }
  int minRows = 0;
  if (s.constraint == GridConstraint::FixedColumnCount) {
    minRows = ceilDiv(count, std::max(1, s.constraintCount));
  } else if (s.constraint == GridConstraint::FixedRowCount) {
    minRows = std::max(1, s.constraintCount);
  } else {
    float pitch = s.cellSize.x + s.spacing.x;
    int perRow = pitch <= 0.0f ? INT_MAX
                               : std::max(1, static_cast<int>(std::floor(
                                                 (rectWidth - static_cast<float>(s.padding.horizontal()) +
                                                  s.spacing.x + 0.001f) / pitch)));
    minRows = ceilDiv(count, perRow);
  }
  float space = static_cast<float>(s.padding.vertical()) + (s.cellSize.y + s.spacing.y) * static_cast<float>(minRows) -
                s.spacing.y;
  return {space, space, -1.0f};
}

std::vector<std::pair<LayoutSlot, LayoutSlot>> LayoutCalculator::GridSlots(const GridLayoutSettings& s, int count,
                                                                          glm::vec2 rectSize) {
  std::vector<std::pair<LayoutSlot, LayoutSlot>> out;
  // The clamps below use count as an upper bound and need it to be at least 1.
  if (count <= 0) return out;
  auto fit = [&](int axis) {
    float pitch = s.cellSize[axis] + s.spacing[axis];
    if (pitch <= 0.0f) return INT_MAX;
    float pad = PaddingSum(s.padding, axis);
    // One spacing is added because n cells have only n - 1 gaps: 320 with cells of 100 and spacing
    // 10 gives 330 / 110 = 3. The small extra keeps rounding error from losing a cell that just
    // fits, and the maximum keeps one cell even in a rect too small for it.
    return std::max(1, static_cast<int>(std::floor((rectSize[axis] - pad + s.spacing[axis] + 0.001f) / pitch)));
  };
  int cellsX = 1, cellsY = 1;
  int k = std::max(1, s.constraintCount);
  if (s.constraint == GridConstraint::FixedColumnCount) {
    cellsX = k;
    if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
  } else if (s.constraint == GridConstraint::FixedRowCount) {
    cellsY = k;
    if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
  } else {
    cellsX = fit(0);
    cellsY = fit(1);
  }
  // Relies on the enumerator order of GridCorner: odd values are the right corners, and values
  // from 2 up are the lower ones.
  int cornerX = static_cast<int>(s.startCorner) % 2;
  int cornerY = static_cast<int>(s.startCorner) / 2;
  int perMain, actualX, actualY;
  auto ceilDiv = [](int n, int d) { return (n + d - 1) / d; };
  if (s.startAxis == GridAxis::Horizontal) {
    perMain = cellsX;
    // Limits the block to cells that are in use, so alignment works on what is visible: three
    // children in a rect with room for five columns make a block three wide.
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, ceilDiv(count, perMain));
  } else {
    perMain = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, ceilDiv(count, perMain));
  }
  glm::vec2 required(static_cast<float>(actualX) * s.cellSize.x + static_cast<float>(actualX - 1) * s.spacing.x,
                     static_cast<float>(actualY) * s.cellSize.y + static_cast<float>(actualY - 1) * s.spacing.y);
  glm::vec2 start(StartOffset(s.padding, s.childAlignment, 0, required.x, rectSize.x),
                  StartOffset(s.padding, s.childAlignment, 1, required.y, rectSize.y));
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (s.startAxis == GridAxis::Horizontal) {
      px = i % perMain;
      py = i / perMain;
    } else {
      px = i / perMain;
      py = i % perMain;
    }
    // Mirrors within the used columns, so with three of them column 0 becomes 2 and an incomplete
    // row gathers at the right.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    out.push_back({{start.x + (s.cellSize.x + s.spacing.x) * static_cast<float>(px), s.cellSize.x, true},
                   {start.y + (s.cellSize.y + s.spacing.y) * static_cast<float>(py), s.cellSize.y, true}});
  }
  return out;
}

}  // namespace engine
