#pragma once
// Base of the recycling list helpers. Bound to one scroll view through its content node: keeps
// the data list and the fixed ring of item views, measures positions along the scroll axis as
// seats (UI units from the content's leading edge), throttles the scroll view's change
// notifications, turns a Limit-mode fling into one animated step, and offers the data and move
// operations its subclasses complete. Owned by its maker; lives as long as the list component.
//
// Ring: slot k (0 = head, nearest the leading edge) is shown by item (_itemIdx + k) mod
// _initItems, which shows data entry (_dataIdx + k) mod dataCount.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Input.h"
#include "engine/Core/Log.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Core/Routine.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/UIEvent.h"
#include "game/scrolllist/circle/BaseItem.h"
#include "game/scrolllist/circle/CircleTypes.h"
#include "game/scrolllist/circle/ScrollCircleComponent.h"

namespace UIPlugs::ScrollCircleMaker {

namespace detail {
// The text form of a data entry for warnings.
template <class T>
std::string TextOf(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string>) {
    return std::string(value);
  } else {
    return std::string();
  }
}
}  // namespace detail

template <class T>
class BaseCircleHelper {
 public:
  // Called with the sought value first, then a stored entry.
  using SeekFunc = std::function<bool(const T& sought, const T& stored)>;
  using CreateItemFunc = std::function<std::unique_ptr<BaseItem<T>>()>;

  virtual ~BaseCircleHelper() {
    Unsubscribe();
    // Animated moves run as routines of the settings component and step this helper.
    if (ScrollCircleComponent* host = _sProperty.Get()) {
      for (const engine::Coroutine& move : _moves) host->StopCoroutine(move);
    }
  }
  BaseCircleHelper(const BaseCircleHelper&) = delete;
  BaseCircleHelper& operator=(const BaseCircleHelper&) = delete;

  ScrollCircleComponent* sProperty() const { return _sProperty.Get(); }
  int dataCount() const { return static_cast<int>(_dataSet.size()); }
  int itemCount() const { return static_cast<int>(_itemSet.size()); }
  // The data index shown by the middle item; the unreduced sum when there is no data.
  int itemCore() const {
    int core = dataIdx() + itemCount() / 2;
    return dataCount() == 0 ? core : core % dataCount();
  }
  int viewCore() const { return dataCount() / 2; }
  engine::UIEvent<>& toLocationEvent() { return _toLocationEvent; }

  const std::vector<T>& dataSet() const { return _dataSet; }
  const std::vector<std::unique_ptr<BaseItem<T>>>& itemSet() const { return _itemSet; }

  virtual void OnStart(std::vector<T>* tmpDataSet) = 0;

  virtual void OnDestroy() {
    for (auto& item : _itemSet) item->OnDestroy();
    _createItemFunc = nullptr;
    _toLocationEvent.RemoveAllListeners();
    Unsubscribe();
    _dataSet.clear();
    _itemSet.clear();
  }

  virtual void ResetItems() {
    _firstRun = false;
    for (auto& item : _itemSet) item->OnDestroy();
    contentSite(static_cast<float>(topSeat()));
    contentRect(0.0f);
    nowSeat(0.0f);
    _dataSet.clear();
    _itemSet.clear();
  }

  virtual void OnUpdate() {
    for (auto& item : _itemSet) item->OnUpdate();
  }

  // True lets the player scroll; false freezes the list.
  virtual void OnSlideLockout(bool lockStatus) {
    try {
      engine::ScrollRect* scroll = _scrollRect.Get();
      if (!scroll) throw std::runtime_error("the scroll view is gone");
      scroll->SetEnabled(lockStatus);
    } catch (const std::exception& e) {
      std::string message = "OnSlideLockout Error!";
      message += e.what();
      throw std::runtime_error(message);
    }
  }

  virtual void DelItem(int itemIdx) = 0;
  // Deletes the matching entry with the highest index.
  virtual void DelItem(const SeekFunc& seekFunc, const T& data) {
    for (int i = dataCount() - 1; i >= 0; --i) {
      if (seekFunc(data, _dataSet[static_cast<std::size_t>(i)])) {
        DelItem(i);
        return;
      }
    }
    engine::Log::Warning("DelItem SeekFunc Fail!");
  }
  virtual void AddItem(const T& data, int itemIdx) = 0;
  virtual void UpdateItem(const T& data, int itemIdx) = 0;
  virtual void SwapItem(int firstIdx, int nextIdx) = 0;
  // Scans from the last entry down; while one index is still missing a lower match replaces the
  // one already found, so one entry matching both values gives SwapItem(i, i).
  virtual void SwapItem(const SeekFunc& seekFunc, const T& firstData, const T& nextData) {
    int firstIdx = -1, nextIdx = -1;
    for (int i = dataCount() - 1; i >= 0; --i) {
      const T& entry = _dataSet[static_cast<std::size_t>(i)];
      if (seekFunc(firstData, entry)) {
        firstIdx = i;
        if (nextIdx != -1) break;
      }
      if (seekFunc(nextData, entry)) {
        nextIdx = i;
        if (firstIdx != -1) break;
      }
    }
    if (firstIdx == -1 || nextIdx == -1) {
      engine::Log::Warning("SwapItem SeekFunc Fail!");
      return;
    }
    SwapItem(firstIdx, nextIdx);
  }

  // speed: seat units per frame of an animated move; <= 0 selects the default step.
  virtual void ToLocation(float toSeat, bool isDrawEnable, float speed) = 0;
  virtual void ToLocation(int toIndex, bool isDrawEnable) = 0;
  // Moves to the matching entry with the highest index.
  virtual void ToLocation(const SeekFunc& seekFunc, const T& data, bool isDrawEnable) {
    for (int i = dataCount() - 1; i >= 0; --i) {
      if (seekFunc(data, _dataSet[static_cast<std::size_t>(i)])) {
        ToLocation(i, isDrawEnable);
        return;
      }
    }
    std::string message = "ToLocation SeekFunc Fail!";
    message += detail::TextOf(data);
    engine::Log::Warning(message);
  }
  virtual void ToTop(bool isDrawEnable) { ToLocation(static_cast<float>(topSeat()), isDrawEnable, -1.0f); }
  virtual void ToBottom(bool isDrawEnable) {
    ToLocation(static_cast<float>(bottomSeat()), isDrawEnable, -1.0f);
  }

 protected:
  BaseCircleHelper(engine::Transform* contentTrans, CreateItemFunc createItemFunc)
      : _createItemFunc(std::move(createItemFunc)), _eventData(engine::EventSystem::GetCurrent()) {
    engine::Transform* viewTrans = contentTrans ? contentTrans->GetParent() : nullptr;
    engine::Transform* scrollTrans = viewTrans ? viewTrans->GetParent() : nullptr;
    _contentRect = dynamic_cast<engine::RectTransform*>(contentTrans);
    _viewRect = dynamic_cast<engine::RectTransform*>(viewTrans);
    _scrollRect = scrollTrans ? scrollTrans->GetGameObject()->GetComponent<engine::ScrollRect>() : nullptr;
    _sProperty =
        contentTrans ? contentTrans->GetGameObject()->GetComponent<ScrollCircleComponent>() : nullptr;
    if (!_sProperty) throw std::runtime_error("Content must have ScrollCircleComponent!");
    if (!_contentRect || !_viewRect || !_scrollRect)
      throw std::runtime_error("Content must sit in a viewport under a ScrollRect!");
    _baseItem = _sProperty->baseItem();
    _itemRect = _baseItem ? dynamic_cast<engine::RectTransform*>(_baseItem->GetTransform()) : nullptr;
    if (!_itemRect) throw std::runtime_error("Base item must be a UI rectangle!");
    _scrollRect->onValueChanged.AddListener(RefreshListener());
    _subscribed = true;
  }

  // The starting data (reversed in place for the Back sorts) is appended; the ring's items are
  // created hidden.
  virtual void OnStart(std::vector<T>* tmpDataSet, HideMode hideMode) {
    _firstRun = true;
    lockRefresh(initItems() >= dataCount());
    if (tmpDataSet) {
      if (IsBackSort(_sProperty->scrollSort())) std::reverse(tmpDataSet->begin(), tmpDataSet->end());
      _dataSet.insert(_dataSet.end(), tmpDataSet->begin(), tmpDataSet->end());
    }
    for (int i = 0; i < initItems(); ++i) {
      BaseItem<T>* item = InitItem(i);
      if (hideMode == HideMode::Scale) {
        item->transform()->SetLocalScale(glm::vec3(0.0f));
      } else if (hideMode == HideMode::Active) {
        item->gameObject()->SetActive(false);
      }
    }
  }

  // The scroll view's position-changed notification. Throttled by refreshRatio (counting only
  // the frames that notified); in Limit mode a fling becomes one step of stepLen.
  virtual void OnRefreshHandler(glm::vec2 v2) {
    (void)v2;
    if (lockRefresh()) return;
    if (_timer < _sProperty->refreshRatio()) {
      _timer += engine::Time::GetUnscaledDeltaTime();
      return;
    }
    _timer = 0.0f;
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (_sProperty->scrollType() == ScrollType::Limit && scroll->GetVelocity() != glm::vec2(0.0f)) {
      float seat = nowSeat();
      if (seat >= 0.0f && seat <= footSeat()) {
        ToLocation(seat + static_cast<float>(stepLen() * slideDir()), true, -1.0f);
      }
      if (engine::ScrollRect* still = _scrollRect.Get()) still->SetVelocity(glm::vec2(0.0f));
    }
  }

  virtual BaseItem<T>* InitItem(int itemIdx) {
    std::unique_ptr<BaseItem<T>> item = _createItemFunc ? _createItemFunc() : nullptr;
    if (!item) throw std::runtime_error("Initialize item gave no item view!");
    engine::GameObject* clone = engine::Instantiate(_baseItem.Get(), _contentRect.Get(), false);
    std::string name = _baseItem->GetName();
    name += std::to_string(itemIdx);
    clone->SetName(name);
    item->gameObject(clone);
    item->InitComponents();
    item->InitEvents();
    _itemSet.push_back(std::move(item));
    return _itemSet.back().get();
  }

  // --- seats and sizes ------------------------------------------------------------------
  bool vertical() const { return IsVertical(_sProperty->scrollDir()); }
  bool scrollsVertically() const { return _scrollRect->vertical; }
  static float LengthOf(const engine::RectTransform* rect, bool onVertical) {
    engine::Rect r = rect->GetRect();
    return onVertical ? r.height : r.width;
  }
  int initItems() const { return _sProperty->initItems(); }
  int dataIdx() const { return _sProperty->dataIdx(); }
  int itemIdx() const { return _sProperty->itemIdx(); }
  bool isCircle() const { return _sProperty->isCircleEnable(); }
  int stepLen() const { return _sProperty->stepLen(); }

  bool lockRefresh() const { return _lockRefresh; }
  // A circular list is never locked.
  void lockRefresh(bool value) { _lockRefresh = value && !isCircle(); }

  float contentRect() const { return LengthOf(_contentRect.Get(), vertical()); }
  void contentRect(float length) {
    _contentRect->SetSizeWithCurrentAnchors(
        vertical() ? engine::RectTransform::Axis::Vertical : engine::RectTransform::Axis::Horizontal, length);
  }
  float viewRect() const { return LengthOf(_viewRect.Get(), vertical()); }

  // The layout's padding on the leading side: the seat where the head item begins. A helper
  // that places its items itself has no layout: its site is 0 and setting it does nothing.
  int contentSite() const {
    engine::LayoutGroup* group = _layoutGroup.Get();
    return group ? LeadingSide(group->padding, _sProperty->scrollDir()) : 0;
  }
  // Truncated toward zero.
  void contentSite(float seat) {
    if (engine::LayoutGroup* group = _layoutGroup.Get())
      LeadingSide(group->padding, _sProperty->scrollDir()) = static_cast<int>(seat);
  }

  // How far the content has been scrolled.
  float nowSeat() const {
    glm::vec2 pos = _contentRect->GetAnchoredPosition();
    return (scrollsVertically() ? pos.y : pos.x) * static_cast<float>(_frontDir);
  }
  void nowSeat(float seat) {
    _cacheSeat = _contentRect->GetAnchoredPosition();
    (scrollsVertically() ? _cacheSeat.y : _cacheSeat.x) = static_cast<float>(_frontDir) * seat;
    _contentRect->SetAnchoredPosition(_cacheSeat);
    RefurbishMousePos();
  }

  int spacingExt() const { return vertical() ? _sProperty->HeightExt() : _sProperty->WidthExt(); }
  float topSeat() const {
    if (isCircle()) return viewRect();
    engine::RectOffset padding = _sProperty->_padding;
    return static_cast<float>(LeadingSide(padding, _sProperty->scrollDir()));
  }
  float topSeatExt() const { return topSeat() + static_cast<float>(spacingExt()); }
  // The largest seat.
  float footSeat() const {
    bool v = scrollsVertically();
    return LengthOf(_contentRect.Get(), v) - LengthOf(_viewRect.Get(), v);
  }
  float bottomSeat() const {
    float seat = footSeat();
    return isCircle() ? seat - LengthOf(_viewRect.Get(), scrollsVertically()) : seat;
  }
  float contentBorder() const {
    if (isCircle()) return 2.0f * viewRect();
    return static_cast<float>(vertical() ? _sProperty->TopExt() + _sProperty->BottomExt()
                                         : _sProperty->LeftExt() + _sProperty->RightExt());
  }
  int slideDir() const {
    glm::vec2 velocity = _scrollRect->GetVelocity();
    float v = vertical() ? velocity.y : velocity.x;
    if (v == 0.0f) return 0;
    return v > 0.0f ? _frontDir : -_frontDir;
  }
  bool isLowerDefine() const {
    glm::vec2 pos = _contentRect->GetAnchoredPosition();
    switch (_sProperty->scrollDir()) {
      case ScrollDir::TopToBottom:
        return pos.y <= 1.0f;
      case ScrollDir::BottomToTop:
        return pos.y >= -1.0f;
      case ScrollDir::LeftToRight:
        return pos.x >= -1.0f;
      case ScrollDir::RightToLeft:
        return pos.x <= 1.0f;
    }
    return false;
  }
  bool isHighDefine() const {
    bool v = scrollsVertically();
    glm::vec2 pos = _contentRect->GetAnchoredPosition();
    float limit = std::trunc(LengthOf(_contentRect.Get(), v) - LengthOf(_viewRect.Get(), v));
    return std::fabs(v ? pos.y : pos.x) >= limit;
  }
  // The ring currently runs past the end of the data.
  bool isCircleStatus() const { return isCircle() && dataCount() < dataIdx() + initItems(); }

  // Lets a drag in progress go on from the content's new position instead of pulling it back
  // to where the drag began.
  void RefurbishMousePos() {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return;
    if (engine::Input::GetTouchCount() > 0 || _sProperty->isDargging()) {
      glm::vec3 pointer = engine::Input::GetMousePosition();
      _eventData.position = glm::vec2(pointer.x, pointer.y);
      scroll->OnEndDrag(_eventData);
      scroll->OnBeginDrag(_eventData);
    }
  }

  void SetScrollEnabled(bool enabled) {
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(enabled);
  }
  // Starts an animated move as a routine of the settings component. A list hidden meanwhile
  // (a delayed move that comes after its screen closed) does not move: its next show places it.
  void StartMove(engine::Routine routine) {
    if (!_sProperty->IsActiveAndEnabled()) return;
    _moves.erase(std::remove_if(_moves.begin(), _moves.end(),
                                [](const engine::Coroutine& c) { return !c.IsRunning(); }),
                 _moves.end());
    engine::Coroutine handle = _sProperty->StartCoroutine(std::move(routine));
    if (handle) _moves.push_back(handle);
  }
  // Warns once until data arrives again; true when the list has no data.
  bool NoData(const char* what) {
    if (dataCount() > 0) {
      _warnedNoData = false;
      return false;
    }
    if (!_warnedNoData) {
      std::string message = what;
      message += " Data Empty!";
      engine::Log::Warning(message);
      _warnedNoData = true;
    }
    return true;
  }

  // --- shared by the helpers that place their items by index -------------------------------
  // `value` wrapped into 0 .. count - 1 (negative values count from the end).
  static int WrapIndex(int value, int count) {
    if (count <= 0) return value;
    int r = value % count;
    return r < 0 ? r + count : r;
  }
  engine::Transform* ItemTransformAt(int itemIndex) const {
    return _itemSet[static_cast<std::size_t>(itemIndex)]->transform();
  }
  // Restores the child order after the ring's start moved from item `remembered` to
  // _itemIdx: the view at _itemIdx becomes the head child.
  void ReorderFrom(int remembered) {
    for (int i = remembered; i < itemIdx(); ++i) ItemTransformAt(i)->SetAsLastSibling();
    for (int i = remembered - 1; i >= itemIdx(); --i) ItemTransformAt(i)->SetAsFirstSibling();
  }
  // The ring's jump back to the other end of a circular list: at the high end it restarts at
  // entry 0, at the low end at the last full ring of `entries`. Returns the end it jumped to
  // (None when the content is at neither) and the item the ring started at before, for the
  // helper to reorder and place its views from.
  enum class WrapEnd { None, High, Low };
  WrapEnd WrapRingIndices(int entries, int& remembered) {
    const int ring = initItems();
    remembered = itemIdx();
    if (isHighDefine()) {
      _sProperty->dataIdx(0);
      _sProperty->itemIdx(0);
      return WrapEnd::High;
    }
    if (isLowerDefine()) {
      _sProperty->dataIdx(entries == 0 ? ring : entries - (ring % entries));
      _sProperty->itemIdx(dataIdx() % ring);
      return WrapEnd::Low;
    }
    return WrapEnd::None;
  }
  // The data edits with their clamps; false when there was nothing to edit.
  bool EraseEntry(int index) {
    if (NoData("DelItem")) return false;
    _dataSet.erase(_dataSet.begin() + ClampTo(index, 0, dataCount() - 1));
    return true;
  }
  // Positions count from the end for the Back sorts.
  void InsertEntry(const T& data, int index) {
    int n = dataCount();
    int p = ClampTo(index, 0, n);
    if (IsBackSort(_sProperty->scrollSort())) p = n - p;
    _dataSet.insert(_dataSet.begin() + p, data);
  }
  // The clamped index replaced, or -1 when there is no data.
  int ReplaceEntry(const T& data, int index) {
    if (NoData("UpdateItem")) return -1;
    int p = ClampTo(index, 0, dataCount() - 1);
    _dataSet[static_cast<std::size_t>(p)] = data;
    return p;
  }
  // Both indices clamped; equal ones are a caller's error. False when there is no data.
  bool ClampSwap(int& firstIdx, int& nextIdx) {
    if (NoData("SwapItem")) return false;
    int last = dataCount() - 1;
    firstIdx = ClampTo(firstIdx, 0, last);
    nextIdx = ClampTo(nextIdx, 0, last);
    if (firstIdx == nextIdx) throw std::runtime_error("Swap Item Same!");
    return true;
  }
  // True (with a warning) when the list already stands within 0.1 of the seat.
  bool HasArrived(float toSeat) const {
    if (std::fabs(toSeat - nowSeat()) >= 0.1f) return false;
    engine::Log::Warning("ToLocation Has Arrived!");
    return true;
  }
  // True (with a warning) when there are fewer entries than the ring holds.
  bool IndexOverflow(int entries) const {
    if (entries >= initItems()) return false;
    engine::Log::Warning("ToLocation ItemIndex Overflow!");
    return true;
  }

  std::vector<T> _dataSet;
  std::vector<std::unique_ptr<BaseItem<T>>> _itemSet;
  CreateItemFunc _createItemFunc;
  engine::UIEvent<> _toLocationEvent;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::RectTransform> _viewRect;
  engine::Ref<engine::RectTransform> _contentRect;
  engine::Ref<engine::RectTransform> _itemRect;
  engine::Ref<ScrollCircleComponent> _sProperty;
  engine::Ref<engine::GameObject> _baseItem;
  engine::PointerEventData _eventData;
  float _timer = 0.0f;
  glm::vec2 _cacheSeat{0.0f};
  engine::Ref<engine::LayoutGroup> _layoutGroup;
  std::int8_t _frontDir = 1;
  bool _lockRefresh = false;
  bool _firstRun = false;

 private:
  engine::Action<glm::vec2> RefreshListener() {
    return engine::Action<glm::vec2>(this, &BaseCircleHelper::OnRefreshHandler);
  }
  void Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (engine::ScrollRect* scroll = _scrollRect.Get())
      scroll->onValueChanged.RemoveListener(RefreshListener());
  }

  bool _subscribed = false;
  bool _warnedNoData = false;
  std::vector<engine::Coroutine> _moves;
};

}  // namespace UIPlugs::ScrollCircleMaker
