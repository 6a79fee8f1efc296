#pragma once
// One cell of the strengthen screen's progress bar: a pooled panel root (tag progressCell)
// with a coloured and a grey look of the part icon and its background, placed along the bar.
// Made by the strengthen screen at each refresh and handed back to the pool at the next one.
#include <cstdint>

#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "game/core/Vanto/UISubController.h"
#include "game/data/WeaponPartDefine.h"

namespace kelvo {

class progressCellUICtrl : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  // The cell keeps its own size under the bar (no stretch over the parent).
  void SetRect() override {}

  // Cell `index` of `count` along a bar `sliderWidth` wide; the coloured look when
  // index < curLevel, the grey one otherwise; every image hidden without a part row.
  void InitData(std::int32_t index, std::int32_t curLevel, const WeaponPartDefine* part, std::int32_t count,
                float sliderWidth, engine::Sprite* sprite, engine::Sprite* graySprite);

  engine::Ref<engine::Image> cellIconBg, cellIconBgGray, cellIcon, cellIconGray;
};

}  // namespace kelvo
