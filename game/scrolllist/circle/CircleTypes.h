#pragma once
// The small shared types of the circle lists: the setting enumerations, the helper-family tag
// of a maker, and the two size pairs.
#include <cstdint>

#include "engine/UI/RectOffset.h"

namespace UIPlugs::ScrollCircleMaker {

enum class ScrollType : std::int32_t { Default = 0, Limit = 1, Drag = 2 };
// 0 and 1 are vertical lists, 2 and 3 horizontal ones; the name gives the side of the first entry.
enum class ScrollDir : std::int32_t { TopToBottom = 0, BottomToTop = 1, LeftToRight = 2, RightToLeft = 3 };
enum class ScrollSort : std::int32_t { FrontDir = 0, FrontZDir = 1, BackDir = 2, BackZDir = 3 };
enum class HideMode : std::int32_t { Active = 0, Scale = 1 };
enum class MakerHandle : std::int32_t {
  CustomRectCircleHelper = 0,
  MultipleRectCircleHelper = 1,
  SingleRectCircleHelper = 2
};

// Names the helper family a maker class uses; nothing reads it at run time.
class MakerHandleAttribute {
 public:
  explicit MakerHandleAttribute(MakerHandle handle) : makerHandle(handle) {}
  MakerHandle makerHandle;
};

struct Size {
  Size() = default;
  Size(float width, float height) : Width(width), Height(height) {}
  float Width = 0.0f;
  float Height = 0.0f;
};

struct SizeInt {
  SizeInt() = default;
  SizeInt(std::uint16_t width, std::uint16_t height) : Width(width), Height(height) {}
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
};

inline bool IsVertical(ScrollDir dir) {
  return dir == ScrollDir::TopToBottom || dir == ScrollDir::BottomToTop;
}
inline bool IsBackSort(ScrollSort sort) {
  return sort == ScrollSort::BackDir || sort == ScrollSort::BackZDir;
}

// The padding on the side where the first entry sits, and on the opposite side.
inline int& LeadingSide(engine::RectOffset& p, ScrollDir dir) {
  switch (dir) {
    case ScrollDir::BottomToTop:
      return p.bottom;
    case ScrollDir::LeftToRight:
      return p.left;
    case ScrollDir::RightToLeft:
      return p.right;
    case ScrollDir::TopToBottom:
      break;
  }
  return p.top;
}
inline int& TrailingSide(engine::RectOffset& p, ScrollDir dir) {
  switch (dir) {
    case ScrollDir::BottomToTop:
      return p.top;
    case ScrollDir::LeftToRight:
      return p.right;
    case ScrollDir::RightToLeft:
      return p.left;
    case ScrollDir::TopToBottom:
      break;
  }
  return p.bottom;
}

// Clamp that never asks for lo <= hi: below lo gives lo, else above hi gives hi (so an empty
// range gives hi, as the list operations expect of an empty data list: -1).
template <class N>
N ClampTo(N v, N lo, N hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace UIPlugs::ScrollCircleMaker
