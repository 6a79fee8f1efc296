#pragma once
// One cell of the pre-battle roller's reel (tag RewardItem, template "NEW_Prefabs/RewardItem",
// popped from the UI_Main pool): the prize's picture with its multiplier ("x2") or its power
// ("+120"). Made and owned by the roller for one opening; its root goes back to the pool when
// the roller leaves.
#include <cstdint>

#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"
#include "game/data/RewardInfo.h"

class AutoLoadMiniPrefab;
class AutoLoadMiniPrefabText;

class RewardItemController : public Vanto::UISubController {
 public:
  using Type = RewardItemKind;

  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  // The cell keeps its own anchoring under the reel.
  void SetRect() override {}
  void OnExit() override;

  void Show(Type kind, std::int32_t value, engine::Sprite* sprite);
  // Leaves at once (the cell has no exit clip): hides its parts and hands the root back to the
  // pool, so the controller may be dropped right after.
  void ExitNow();

 private:
  engine::Ref<AutoLoadMiniPrefabText> s_multiplePoint;
  engine::Ref<AutoLoadMiniPrefab> s_attPoint;
  engine::Ref<engine::Image> s_rewardImage;
  engine::Ref<engine::Text> s_attText;
};
