#pragma once
// The single-size helper with a per-frame callback and plain accessors; the level wheel's
// maker subscribes to `onUpdate` and reads GetNowSet to see when the wheel has come to rest.
#include <utility>

#include "engine/Core/Transform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/UIEvent.h"
#include "game/scrolllist/circle/SingleRectCircleHelper.h"

namespace UIPlugs::ScrollCircleMaker {

template <class T>
class ScrollViewHelper : public SingleRectCircleHelper<T> {
 public:
  using typename SingleRectCircleHelper<T>::CreateItemFunc;

  ScrollViewHelper(engine::Transform* contentTrans, CreateItemFunc createItemFunc)
      : SingleRectCircleHelper<T>(contentTrans, std::move(createItemFunc)) {}

  // Subscribers run after the item views' per-frame step, in subscription order.
  engine::UIEvent<> onUpdate;

  void OnUpdate() override {
    SingleRectCircleHelper<T>::OnUpdate();
    if (onUpdate.GetListenerCount() > 0) onUpdate.Invoke();
  }

  float GetNowSet() const { return this->nowSeat(); }
  engine::Transform* GetContent() const { return this->_contentRect.Get(); }
  engine::ScrollRect* GetScrollRect() const { return this->_scrollRect.Get(); }
};

}  // namespace UIPlugs::ScrollCircleMaker
