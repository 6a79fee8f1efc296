#pragma once
// A row of arrow icons showing the arrows left and used out of the level's total. Keeps only
// the total. A scene component; nothing in the battle drives it yet.
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"

class ArrowCountInfo : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("Arrows", Arrows);
    v("UnUsed", UnUsed);
    v("Used", Used);
  }

  std::int32_t MaxArrowCount() const { return static_cast<std::int32_t>(Arrows.size()); }
  void Init(std::int32_t cur, std::int32_t total);
  void showCurrentArrow(std::int32_t cur);

  std::vector<engine::Ref<engine::Image>> Arrows;
  engine::Ref<engine::Sprite> UnUsed, Used;
  std::int32_t mTotal = 0;
};
