#pragma once
// The maker of the shipped level-list test scene: a ScrollViewHelper<int> over levels 1 to 30
// with label items. Once the list has come to rest after a drag it glides (auto-move) to the
// nearest seat that starts an item at the viewport's edge, then reports the level of the
// ring's middle item.
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/Text.h"
#include "game/scrolllist/circle/BaseDirectMaker.h"
#include "game/scrolllist/circle/ScrollViewHelper.h"

namespace UIPlugs::ScrollCircleMaker {

class LevelListTestItem : public BaseItem<int> {
 public:
  void InitComponents() override;
  void InitEvents() override {}
  void UpdateView(const int& level, int seat) override;
  void OnDestroy() override;

  engine::Text* label = nullptr;
};

class LevelListTestMaker : public BaseDirectMaker<int> {
 public:
  void OnStart(engine::GameObject* contentObject) override;
  ScrollViewHelper<int>* View() const { return static_cast<ScrollViewHelper<int>*>(Helper()); }

  // Levels reported at rest, in order.
  std::vector<int> restLevels;
  // The most item views that existed at once.
  int mostItems = 0;

 private:
  void OnFrame();
  void OnArrived();
  // The level shown by the ring's middle item.
  int LevelAtRest() const;

  float lastSeat_ = -1.0f;
  bool settled_ = true;
  bool gliding_ = false;
};

}  // namespace UIPlugs::ScrollCircleMaker
