#pragma once
// The settings of one circle list, on the scroll view's content node (viewport = its parent,
// ScrollRect on the viewport's parent), with the ring's run-time indices. Creates its maker by
// registered type name when created, starts it on the first frame, steps it every frame while
// `_isUpdateEnable` is set, and tears it down with itself. The helpers run their animated moves
// as routines of this component, so its teardown stops them. Failures raised by the maker's
// calls are caught and logged here.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectOffset.h"
#include "game/scrolllist/circle/BaseMaker.h"
#include "game/scrolllist/circle/CircleTypes.h"

namespace UIPlugs::ScrollCircleMaker {

class ScrollCircleComponent : public engine::Component {
 public:
  // Gap between items: x for horizontal lists, y for vertical ones.
  struct Spacing {
    std::int32_t x = 0, y = 0;
    template <class V>
    void Visit(V& v) {
      v("x", x);
      v("y", y);
    }
  };

  ScrollCircleComponent();
  ~ScrollCircleComponent() override;

  // Stored settings (from the scene data).
  std::int32_t _baseHelperIdx = 0;
  // Full dotted type name of the maker class.
  std::string _scrollMaker;
  engine::Ref<engine::GameObject> _baseItem;
  ScrollType _scrollType = ScrollType::Default;
  ScrollDir _scrollDir = ScrollDir::TopToBottom;
  ScrollSort _scrollSort = ScrollSort::FrontDir;
  // Seconds of refresh throttling.
  float _refreshRatio = 0.0f;
  // Stored only; the auto-move step is autoMoveRatio().
  std::int32_t _autoMoveRatio = 0;
  // Space before the first and after the last item, per side.
  engine::RectOffset _padding;
  Spacing _spacing;
  bool _isUpdateEnable = false;
  bool _isCircleEnable = false;
  // Length of one Limit step in seat units.
  std::int32_t _stepLen = 0;
  std::vector<glm::vec2> _itemsPos;

  // Run-time ring state.
  std::int32_t _dataIdx = 0;
  std::int32_t _itemIdx = 0;
  std::int32_t _visibleItems = 0;
  std::int32_t _initItems = 0;

  template <class V>
  void Visit(V& v) {
    v("_baseHelperIdx", _baseHelperIdx);
    v("_scrollMaker", _scrollMaker);
    v("_baseItem", _baseItem);
    v("_scrollType", _scrollType);
    v("_scrollDir", _scrollDir);
    v("_scrollSort", _scrollSort);
    v("_refreshRatio", _refreshRatio);
    v("_autoMoveRatio", _autoMoveRatio);
    v("_padding", _padding);
    v("_spacing", _spacing);
    v("_isUpdateEnable", _isUpdateEnable);
    v("_isCircleEnable", _isCircleEnable);
    v("_stepLen", _stepLen);
    v("_itemsPos", _itemsPos);
  }

  engine::GameObject* baseItem() const { return _baseItem.Get(); }
  ScrollType scrollType() const { return _scrollType; }
  ScrollDir scrollDir() const { return _scrollDir; }
  ScrollSort scrollSort() const { return _scrollSort; }
  float refreshRatio() const { return _refreshRatio; }
  // Seat units per frame of an animated move: always 4, whatever `_autoMoveRatio` holds.
  int autoMoveRatio() const { return 4; }
  int LeftExt() const { return _padding.left; }
  int RightExt() const { return _padding.right; }
  int TopExt() const { return _padding.top; }
  int BottomExt() const { return _padding.bottom; }
  int WidthExt() const { return _spacing.x; }
  int HeightExt() const { return _spacing.y; }
  const std::vector<glm::vec2>& ItemsPos() const { return _itemsPos; }
  void ItemsPos(std::vector<glm::vec2> v) { _itemsPos = std::move(v); }
  bool isCircleEnable() const { return _isCircleEnable; }
  int stepLen() const { return _stepLen; }
  int itemIdx() const { return _itemIdx; }
  void itemIdx(int v) { _itemIdx = v; }
  int dataIdx() const { return _dataIdx; }
  void dataIdx(int v) { _dataIdx = v; }
  int visibleItems() const { return _visibleItems; }
  void visibleItems(int v) { _visibleItems = v; }
  int initItems() const { return _initItems; }
  void initItems(int v) { _initItems = v; }
  // True while pointer button 0 is held.
  bool isDargging() const { return isDargging_; }
  void isDargging(bool v) { isDargging_ = v; }
  BaseMaker* baseMaker() const { return baseMaker_.get(); }

  // The pointer flag after one frame: a press sets it, then a release clears it, so a press
  // and a release in the same frame leave it false.
  static bool NextDragging(bool current, bool downThisFrame, bool upThisFrame);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Runs one maker call; a failure it raises is logged and stops only that call.
  template <class F>
  void Guarded(const char* what, F&& call);

  bool isDargging_ = false;
  std::unique_ptr<BaseMaker> baseMaker_;
};

}  // namespace UIPlugs::ScrollCircleMaker
