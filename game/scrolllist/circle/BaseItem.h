#pragma once
// Base of a list's item views: one per ring slot, created by the helper from the list's item
// template and re-pointed at data entries as the list scrolls. Owned by its helper; the scene
// object it shows is left to the subclass's OnDestroy.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"

namespace UIPlugs::ScrollCircleMaker {

template <class T>
class BaseItem {
 public:
  virtual ~BaseItem() = default;

  const T& itemData() const { return _itemData; }
  int globalSeat() const { return _globalSeat; }
  engine::Transform* transform() const { return _transform.Get(); }
  // Null when the view's node is not a UI rectangle.
  engine::RectTransform* rectTrans() const { return dynamic_cast<engine::RectTransform*>(_transform.Get()); }
  engine::GameObject* gameObject() const { return _gameObject.Get(); }
  // Takes effect only while no live scene object is held (a destroyed one counts as none).
  void gameObject(engine::GameObject* go) {
    if (_gameObject) return;
    _gameObject = go;
    _transform = go ? go->GetTransform() : nullptr;
  }

  // Finds the view's parts once, after the helper gave it its scene object.
  virtual void InitComponents() = 0;
  // Hooks the view's controls once, right after InitComponents.
  virtual void InitEvents() = 0;
  // Subclasses redraw here and call this base first.
  virtual void UpdateView(const T& data, int globalSeat) {
    _itemData = data;
    _globalSeat = globalSeat;
  }
  virtual void OnDestroy() = 0;
  virtual void OnUpdate() {}

 protected:
  BaseItem() = default;

 private:
  T _itemData{};
  int _globalSeat = 0;
  engine::Ref<engine::Transform> _transform;
  engine::Ref<engine::GameObject> _gameObject;
};

}  // namespace UIPlugs::ScrollCircleMaker
