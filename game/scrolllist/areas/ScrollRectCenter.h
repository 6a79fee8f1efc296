#pragma once
// Makes a scroll view whose content is laid out by a layout group settle with one child in
// the middle: on release the content glides until the nearest child is centred, and that
// child becomes the current one. A scene component on the scroll view's object (it gets the
// view's drag events); the child positions are measured once, when it is created.
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/IEventSystemHandler.h"
#include "engine/UI/ScrollRect.h"

class ScrollRectCenter : public engine::Component,
                         public engine::IEndDragHandler,
                         public engine::IDragHandler,
                         public engine::IBeginDragHandler {
 public:
  enum class ScrollDir : std::int32_t { Horizontal = 0, Vertical = 1 };

  ScrollDir Dir = ScrollDir::Horizontal;
  bool _isCentering = false;
  // Share of the remaining distance covered per second of glide.
  float MoveToCenterSpeed = 10.0f;
  engine::Ref<engine::ScrollRect> _scrollView;
  engine::Ref<engine::Transform> _content;
  // Per child, in child order: the content position (local x or y) that centres it.
  std::vector<float> _childrenPos;
  float _targetPos = 0.0f;
  int _curCenterChildIndex = -1;

  template <class V>
  void Visit(V& v) {
    v("Dir", Dir);
    v("MoveToCenterSpeed", MoveToCenterSpeed);
  }

  // The centred child, or null.
  engine::GameObject* CurCenterChildItem() const;
  float GetChildItemWidth(int index) const;
  float GetChildItemHeight(int index) const;
  // The entry of _childrenPos nearest `currentPos` (ties keep the earlier child); 0 and -1
  // when there are none.
  float FindClosestChildPos(float currentPos, int& index) const;
  static float FindClosest(const std::vector<float>& positions, float currentPos, int& index);

  void Awake() override;
  void Update() override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;

 private:
  void MeasureChildren();
};
