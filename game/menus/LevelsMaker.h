#pragma once
// The level wheel: the maker of the horizontal level list in the level selecter overlay and
// its cell view. Entry 0 is an invisible head so that level 1 can stand at seat 0; entry L is
// level L. The wheel centres level L at seat 201 L - (L mod 10) - 200 (steps of 200, 210 after
// every level ending in 9): cells sit 200 apart, and each cell's visible part "bg" is moved
// right by 10 for every ten levels before it, so the visible cells keep that rhythm. When the
// list rests after a touch the centre cell snaps, is selected, and its level is loaded behind
// the menu after a short delay. Made by the list component by name and owned by it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifetime.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/ScrollRect.h"
#include <glm/vec3.hpp>

#include "game/menus/LevelStarts.h"
#include "game/scrolllist/circle/BaseDirectMaker.h"
#include "game/scrolllist/circle/BaseItem.h"
#include "game/scrolllist/circle/ScrollViewHelper.h"
#include "game/core/RunState.h"

namespace KT::Data {
class PlayerProxy;
}

namespace UIPlugs::ScrollCircleMaker {

class LevelsMaker;

// One recycled wheel cell. Its scene object holds a LevelStarts and a child "bg".
class LevelItem : public BaseItem<int> {
 public:
  engine::Ref<engine::Transform> levelTrans;
  engine::Ref<LevelStarts> levelStarts;
  LevelsMaker* baseMaker = nullptr;
  KT::Data::PlayerProxy* playerProxy = nullptr;

  explicit LevelItem(LevelsMaker* maker) : baseMaker(maker) {}

  void InitComponents() override;
  void InitEvents() override;
  void UpdateView(const int& data, int globalSeat) override;
  void OnDestroy() override;
  void OnUpdate() override;

  void OnClick();
  void MoveToCenter(bool click);
  void ScaleSelf();
  void SetStyle();
  void InitStarts();
  // Plays the star clip; its length in seconds ("MainInterfaceStarAni"), 0 without it.
  float ShowAnim();

  static float GetLocation(int level);
  // Horizontal offset of the visible part of the cell of `entry`: 10 per ten levels.
  static float BgOffset(int entry);
  // World x at which the cell counts as placed: its visible part when it has one.
  float CellWorldX() const;
};

class LevelsMaker : public BaseDirectMaker<int> {
 public:
  // The last maker started; cleared when it goes.
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    LevelsMaker* instance{};
  };
  static LevelsMaker*& instance() { return RunState::Get<RunValues>().instance; }

  int selectIndex = 0;
  glm::vec3 centerVector{0.0f};
  engine::Ref<engine::Transform> centerTransfrom;
  engine::Ref<engine::ScrollRect> scrollRect;
  ScrollViewHelper<int>* scrollViewHelper = nullptr;
  std::vector<LevelItem*> levelItems;
  int alreadyLevel = -1;
  KT::Data::PlayerProxy* playerProxy = nullptr;
  bool isAnim = false;
  float lastSet = 0.0f;
  float noMoveCountTime = 0.0f;
  bool checkFlag = false;
  engine::Coroutine dealyJump;
  float dealyTime = 0.0f;

  ~LevelsMaker() override;

  void OnStart(engine::GameObject* contentObject) override;
  void OnDestroy() override;

  void Refresh(int toLevel);
  void ShowAnim();
  engine::Transform* GetCenterTransform() const;
  void UpdatePosition();
  void DealyJumpToScene(int level);
  void BeforeJumpScene();

  // The number of ordinary levels (N).
  int LevelCount() const { return levelCount_; }
  // The highest level passed (m).
  int MaxLevel() const;
  void RemoveItem(const LevelItem* item);
  engine::GameObject* ContentObject() const { return content_.Get(); }

 private:
  void AddEntry(int entry);
  void JumpToScene(int level);
  void EndPassAnim();

  engine::Ref<engine::GameObject> content_;
  int levelCount_ = 0;
  engine::Coroutine passAnim_;
  engine::Lifetime lifetime_;  // the maker's delayed calls die with it
};

}  // namespace UIPlugs::ScrollCircleMaker
