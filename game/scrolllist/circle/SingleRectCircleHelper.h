#pragma once
// The recycling list for items of the template's size, laid out in one row or column by a list
// layout on the content node. Its ring covers the viewport plus two items; as the content
// scrolls the item leaving one end is recycled to the other with the next or previous entry,
// and a circular list jumps back when it reaches either of its spare viewport lengths at the
// ends. Moves are direct jumps or animated routines of the settings component stepping at the
// end of each frame. Built by its maker on the list component's first frame.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Log.h"
#include "engine/Core/Awaitables.h"
#include "engine/Core/Routine.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/TextAnchor.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "game/scrolllist/circle/BaseCircleHelper.h"

namespace UIPlugs::ScrollCircleMaker {

template <class T>
class SingleRectCircleHelper : public BaseCircleHelper<T> {
  using Base = BaseCircleHelper<T>;

 public:
  using Base::DelItem;
  using Base::SwapItem;
  using Base::ToLocation;
  using typename Base::CreateItemFunc;

  SingleRectCircleHelper(engine::Transform* contentTrans, CreateItemFunc createItemFunc)
      : Base(contentTrans, std::move(createItemFunc)) {
    ScrollCircleComponent* settings = this->_sProperty.Get();
    engine::Rect item = this->_itemRect->GetRect();
    _wholeSize = SizeInt(ToSize(item.width + static_cast<float>(this->spacingExt())),
                         ToSize(item.height + static_cast<float>(this->spacingExt())));
    bool vert = this->vertical();
    engine::GameObject* content = this->_contentRect->GetGameObject();
    engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (vert) {
      group = content->GetComponent<engine::VerticalLayoutGroup>();
      if (!group) group = content->AddComponent<engine::VerticalLayoutGroup>();
    } else {
      group = content->GetComponent<engine::HorizontalLayoutGroup>();
      if (!group) group = content->AddComponent<engine::HorizontalLayoutGroup>();
    }
    _singleLayoutGroup = group;
    this->_layoutGroup = group;

    // A zero whole size cannot cover any viewport: the ring size is then not a number, which
    // counts as zero items.
    float view = this->viewRect();
    float whole = static_cast<float>(vert ? _wholeSize.Height : _wholeSize.Width);
    int ring = 0;
    if (whole > 0.0f) {
      double cover = std::ceil(static_cast<double>(view) / static_cast<double>(whole)) + 2.0;
      if (cover > 0.0 && cover < static_cast<double>(std::numeric_limits<int>::max()))
        ring = static_cast<int>(cover);
    }
    settings->initItems(ring);
    this->_scrollRect->vertical = vert;
    this->_scrollRect->horizontal = !vert;
    if (ring <= 0) throw std::runtime_error("Initialize item is 0!");

    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->spacing = static_cast<float>(this->spacingExt());
    group->padding.top = settings->TopExt();
    group->padding.bottom = settings->BottomExt();
    group->padding.right = settings->RightExt();
    group->padding.left = settings->LeftExt();
    if (settings->scrollType() == ScrollType::Drag) this->_scrollRect->inertia = false;
    OnResolveGroupEnum();
  }

  void OnStart(std::vector<T>* tmpDataSet) override {
    Base::OnStart(tmpDataSet, HideMode::Active);
    if (Reversed()) {
      // Reverses the child order: item 0 becomes the last child.
      for (int i = this->itemCount() - 2; i >= 0; --i) ItemTransform(i)->SetAsLastSibling();
    }
    this->_sProperty->visibleItems(this->dataCount());
    if (this->isCircle()) {
      this->nowSeat(this->topSeat());
      this->contentSite(this->topSeatExt());
    }
    OnRefreshItems();
  }

  void DelItem(int itemIdx) override {
    if (this->NoData("DelItem")) return;
    int p = ClampTo(itemIdx, 0, this->dataCount() - 1);
    this->_dataSet.erase(this->_dataSet.begin() + p);
    OnRefreshOwn();
  }

  // Positions count from the end for the Back sorts; the largest int appends (FrontDir).
  void AddItem(const T& data, int itemIdx) override {
    int n = this->dataCount();
    int p = ClampTo(itemIdx, 0, n);
    if (IsBackSort(this->_sProperty->scrollSort())) p = n - p;
    this->_dataSet.insert(this->_dataSet.begin() + p, data);
    OnRefreshOwn();
  }

  void UpdateItem(const T& data, int itemIdx) override {
    if (this->NoData("UpdateItem")) return;
    this->_dataSet[static_cast<std::size_t>(ClampTo(itemIdx, 0, this->dataCount() - 1))] = data;
    OnRefreshOwn();
  }

  void SwapItem(int firstIdx, int nextIdx) override {
    if (this->NoData("SwapItem")) return;
    int last = this->dataCount() - 1;
    firstIdx = ClampTo(firstIdx, 0, last);
    nextIdx = ClampTo(nextIdx, 0, last);
    if (firstIdx == nextIdx) throw std::runtime_error("Swap Item Same!");
    std::swap(this->_dataSet[static_cast<std::size_t>(firstIdx)],
              this->_dataSet[static_cast<std::size_t>(nextIdx)]);
    OnRefreshOwn();
  }

  void ToLocation(float toSeat, bool isDrawEnable, float speed) override {
    if (std::fabs(toSeat - this->nowSeat()) < 0.1f) {
      engine::Log::Warning("ToLocation Has Arrived!");
      return;
    }
    if (!Started() || this->NoData("ToLocation")) return;
    if (!isDrawEnable) {
      ToDirectSeat(toSeat);
    } else {
      this->StartMove(ToAutoMoveSeat(toSeat, speed));
    }
  }

  void ToLocation(int toIndex, bool isDrawEnable) override {
    if (this->dataCount() < this->initItems()) {
      engine::Log::Warning("ToLocation ItemIndex Overflow!");
      return;
    }
    if (!Started()) return;
    if (!isDrawEnable) {
      ToDirectIndex(toIndex);
    } else {
      this->StartMove(ToAutoMoveIndex(toIndex));
    }
  }

 protected:
  // Runs the base handler (throttle and Limit step), then recycles on every notification.
  void OnRefreshHandler(glm::vec2 v2) override {
    if (!this->_sProperty || !this->_contentRect) return;
    Base::OnRefreshHandler(v2);
    if (this->_sProperty && this->_contentRect) OnRefreshCircle();
  }

  // The head item has scrolled out: it becomes the foot with the entry after the ring.
  void OnRefreshItemDown() {
    if (this->NoData("OnRefreshItemDown")) return;
    int n = this->dataCount();
    int ring = this->initItems();
    float length = static_cast<float>(headItemLen());
    int g = (this->dataIdx() + ring) % n;
    ShowEntry(this->itemIdx(), g);
    SetItemSibling(this->itemIdx(), true);
    this->_sProperty->itemIdx((this->itemIdx() + 1) % ring);
    this->_sProperty->dataIdx((this->dataIdx() + 1) % n);
    if (this->isCircleStatus() || this->dataIdx() == 0) {
      this->contentSite(static_cast<float>(this->contentSite()) + length);
    } else {
      float minLen = static_cast<float>(minItemLen());
      this->contentRect(this->contentRect() + static_cast<float>(footItemLen()) - length);
      this->contentSite(static_cast<float>(this->contentSite()) + minLen);
      if (length != minLen) this->nowSeat(this->nowSeat() + minLen - length);
    }
  }

  // The foot item is recycled to the head with the entry before the ring.
  void OnRefreshItemUp() {
    if (this->NoData("OnRefreshItemUp")) return;
    int n = this->dataCount();
    int ring = this->initItems();
    float length = static_cast<float>(footItemLen());
    this->_sProperty->itemIdx(this->itemIdx() == 0 ? ring - 1 : this->itemIdx() - 1);
    this->_sProperty->dataIdx(this->dataIdx() == 0 ? n - 1 : this->dataIdx() - 1);
    ShowEntry(this->itemIdx(), this->dataIdx());
    SetItemSibling(this->itemIdx(), false);
    if (this->isCircleStatus()) {
      this->contentSite(static_cast<float>(this->contentSite() - headItemLen()));
    } else {
      float minLen = static_cast<float>(minItemLen());
      float head = static_cast<float>(headItemLen());
      this->contentRect(this->contentRect() + head - length);
      this->contentSite(static_cast<float>(this->contentSite()) - minLen);
      if (head != minLen) this->nowSeat(this->nowSeat() + head - minLen);
    }
  }

  // Jumps the ring back to the other end once the content reaches a spare viewport length.
  void ToItemCircle() {
    if (this->NoData("ToItemCircle")) return;
    int remembered = 0;
    const auto end = this->WrapRingIndices(this->dataCount(), remembered);
    if (end == Base::WrapEnd::None) return;
    ToItemOffset(remembered);
    OnRefreshItems();
    if (end == Base::WrapEnd::High) {
      this->nowSeat(this->topSeat());
      this->contentSite(this->topSeatExt());
    } else {
      this->nowSeat(this->bottomSeat());
      this->contentSite(std::trunc(this->topSeatExt() + static_cast<float>(this->dataIdx() * minItemLen())));
    }
  }

  // Moves the content by a fixed step per frame (4, or `speed` when positive) until it reaches
  // the seat (clamped to the content), recycling at most one item per frame; the scroll view is
  // disabled meanwhile. A Limit-mode circular list then wraps and goes on by what the clamp cut.
  engine::Routine ToAutoMoveSeat(float toSeat, float speed) {
    float toCacheSeat = toSeat;
    this->SetScrollEnabled(false);
    toSeat = ClampTo(toSeat, 0.0f, this->footSeat());
    co_await engine::EndOfFrame{};
    float changeValue = static_cast<float>(this->_sProperty->autoMoveRatio());
    if (speed > 0.0f) changeValue = speed;
    while (this->nowSeat() < toSeat) {
      this->nowSeat(this->nowSeat() + changeValue);
      co_await engine::EndOfFrame{};
      if (this->nowSeat() > static_cast<float>(this->contentSite() + headItemLen()) &&
          (this->isCircle() || this->dataIdx() + this->initItems() < this->dataCount())) {
        OnRefreshItemDown();
      }
    }
    while (this->nowSeat() > toSeat) {
      this->nowSeat(this->nowSeat() - changeValue);
      co_await engine::EndOfFrame{};
      if (this->nowSeat() < static_cast<float>(this->contentSite() - this->spacingExt()) &&
          (this->isCircle() || this->dataIdx() > 0)) {
        OnRefreshItemUp();
      }
    }
    this->nowSeat(toSeat);
    this->SetScrollEnabled(true);
    this->_toLocationEvent.Invoke();
    // A listener may have destroyed the list.
    if (!this->_sProperty || !this->_contentRect) co_return;
    if (this->_sProperty->scrollType() == ScrollType::Limit && this->isCircle()) {
      ToItemCircle();
      ToLocation(this->nowSeat() + toCacheSeat - toSeat, true, -1.0f);
    }
  }

  // Moves by the default step per frame until entry `toIndex` (clamped) is in the head slot.
  engine::Routine ToAutoMoveIndex(int toIndex) {
    this->SetScrollEnabled(false);
    toIndex = ClampTo(toIndex, 0, this->dataCount() - this->initItems());
    co_await engine::EndOfFrame{};
    float step = static_cast<float>(this->_sProperty->autoMoveRatio());
    while (this->dataIdx() < toIndex && this->dataCount() > 0) {
      this->nowSeat(this->nowSeat() + step);
      co_await engine::EndOfFrame{};
      if (this->nowSeat() > static_cast<float>(this->contentSite() + headItemLen())) OnRefreshItemDown();
    }
    while (toIndex < this->dataIdx() && this->dataCount() > 0) {
      this->nowSeat(this->nowSeat() - step);
      co_await engine::EndOfFrame{};
      if (this->nowSeat() < static_cast<float>(this->contentSite() - this->spacingExt())) OnRefreshItemUp();
    }
    this->SetScrollEnabled(true);
    this->_toLocationEvent.Invoke();
  }

  SizeInt wholeSize() const { return _wholeSize; }
  int minItemLen() const { return this->scrollsVertically() ? _wholeSize.Height : _wholeSize.Width; }

 private:
  static std::uint16_t ToSize(float length) {
    float whole = std::trunc(length);
    if (!(whole > 0.0f)) return 0;
    return whole >= 65535.0f ? std::uint16_t{65535} : static_cast<std::uint16_t>(whole);
  }

  bool Reversed() const {
    ScrollDir dir = this->_sProperty->scrollDir();
    return dir == ScrollDir::BottomToTop || dir == ScrollDir::RightToLeft;
  }
  bool Started() const { return this->initItems() > 0 && this->itemCount() >= this->initItems(); }
  engine::Transform* ItemTransform(int itemIndex) const {
    return this->_itemSet[static_cast<std::size_t>(itemIndex)]->transform();
  }

  // Shows entry g in item `itemIndex`, named after the template and the entry's position.
  void ShowEntry(int itemIndex, int g) {
    BaseItem<T>* item = this->_itemSet[static_cast<std::size_t>(itemIndex)].get();
    std::string name = this->_baseItem->GetName();
    name += std::to_string(g);
    item->gameObject()->SetName(name);
    item->UpdateView(this->_dataSet[static_cast<std::size_t>(g)], g);
  }

  void OnResolveGroupEnum() {
    engine::RectTransform* content = this->_contentRect.Get();
    glm::vec2 anchor;
    switch (this->_sProperty->scrollDir()) {
      case ScrollDir::TopToBottom:
        _singleLayoutGroup->childAlignment = engine::TextAnchor::UpperLeft;
        this->_frontDir = 1;
        anchor = {0.5f, 1.0f};
        break;
      case ScrollDir::BottomToTop:
        _singleLayoutGroup->childAlignment = engine::TextAnchor::LowerLeft;
        this->_frontDir = -1;
        anchor = {0.5f, 0.0f};
        break;
      case ScrollDir::LeftToRight:
        _singleLayoutGroup->childAlignment = engine::TextAnchor::UpperLeft;
        this->_frontDir = -1;
        anchor = {0.0f, 0.5f};
        break;
      case ScrollDir::RightToLeft:
        _singleLayoutGroup->childAlignment = engine::TextAnchor::UpperRight;
        this->_frontDir = 1;
        anchor = {1.0f, 0.5f};
        break;
      default:
        return;
    }
    content->SetPivot(anchor);
    content->SetAnchorMin(anchor);
    content->SetAnchorMax(anchor);
  }

  // The item nearest the content's leading edge, and the one at the opposite end.
  engine::RectTransform* HeadChild() const {
    engine::Transform* content = this->_contentRect.Get();
    int count = content->GetChildCount();
    if (count == 0) return nullptr;
    return dynamic_cast<engine::RectTransform*>(content->GetChild(Reversed() ? count - 1 : 0));
  }
  engine::RectTransform* FootChild() const {
    engine::Transform* content = this->_contentRect.Get();
    int count = content->GetChildCount();
    if (count == 0) return nullptr;
    return dynamic_cast<engine::RectTransform*>(content->GetChild(Reversed() ? 0 : count - 1));
  }
  int ChildLen(const engine::RectTransform* child) const {
    if (!child) return minItemLen();
    return static_cast<int>(std::trunc(Base::LengthOf(child, this->scrollsVertically()))) +
           this->spacingExt();
  }
  int headItemLen() const { return ChildLen(HeadChild()); }
  int footItemLen() const { return ChildLen(FootChild()); }

  float getContentRect() const {
    bool v = this->scrollsVertically();
    float templateLen = Base::LengthOf(this->_itemRect.Get(), v);
    float length = this->contentBorder() + static_cast<float>(this->dataCount() * minItemLen());
    for (int i = 0; i < this->initItems() && i < this->itemCount(); ++i) {
      const BaseItem<T>* item = this->_itemSet[static_cast<std::size_t>(i)].get();
      engine::GameObject* go = item->gameObject();
      if (go && go->GetActiveSelf()) length += Base::LengthOf(item->rectTrans(), v) - templateLen;
    }
    if (!this->isCircle()) length -= static_cast<float>(this->spacingExt());
    return length;
  }

  // Moves item `tmpItemIdx` to the foot (true) or the head (false) of the child order.
  void SetItemSibling(int tmpItemIdx, bool tmpSlideDir) {
    engine::Transform* t = ItemTransform(tmpItemIdx);
    if (tmpSlideDir != Reversed()) {
      t->SetAsLastSibling();
    } else {
      t->SetAsFirstSibling();
    }
  }

  // Rotates the child order after the ring's start moved from item `tmpItemIdx` to _itemIdx.
  void ToItemOffset(int tmpItemIdx) {
    for (int i = tmpItemIdx; i < this->itemIdx(); ++i) SetItemSibling(i, true);
    for (int i = tmpItemIdx - 1; i >= this->itemIdx(); --i) SetItemSibling(i, false);
  }

  void OnRefreshOwn() {
    if (!this->_firstRun) return;
    this->_sProperty->visibleItems(this->dataCount());
    this->lockRefresh(this->initItems() >= this->dataCount());
    OnRefreshItems();
  }

  void OnRefreshItems() {
    if (this->dataCount() == 0 || !Started()) return;
    int n = this->dataCount();
    int ring = this->initItems();
    for (int i = 0; i < ring; ++i) {
      int itemIndex = (i + this->itemIdx()) % ring;
      int g = (i + this->dataIdx()) % n;
      BaseItem<T>* item = this->_itemSet[static_cast<std::size_t>(itemIndex)].get();
      std::string name = this->_baseItem->GetName();
      name += std::to_string(g);
      item->gameObject()->SetName(name);
      if (this->isCircle() || i + this->dataIdx() < n) {
        item->gameObject()->SetActive(true);
        item->UpdateView(this->_dataSet[static_cast<std::size_t>(g)], g);
      } else {
        item->gameObject()->SetActive(false);
      }
    }
    this->contentRect(getContentRect());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(this->_contentRect.Get());
  }

  // Recycles until the ring covers the view again, then wraps (circular) or redraws. A step
  // that does not move the head on (an item of no length) ends the loop with a warning.
  void OnRefreshCircle() {
    if (!Started()) return;
    if (this->dataCount() == 0) {
      if (this->isCircle()) this->NoData("OnRefreshCircle");
      return;
    }
    while (this->nowSeat() > static_cast<float>(this->contentSite() + headItemLen())) {
      if (!(this->dataIdx() + this->initItems() < this->dataCount() || this->isCircle())) break;
      int before = this->contentSite();
      OnRefreshItemDown();
      if (this->contentSite() <= before) {
        engine::Log::Warning("OnRefreshCircle Item Length Is 0!");
        break;
      }
    }
    while (this->nowSeat() < static_cast<float>(this->contentSite() - this->spacingExt()) &&
           (this->dataIdx() > 0 || this->isCircle())) {
      int before = this->contentSite();
      OnRefreshItemUp();
      if (this->contentSite() >= before) {
        engine::Log::Warning("OnRefreshCircle Item Length Is 0!");
        break;
      }
    }
    if (this->isCircle()) {
      ToItemCircle();
    } else {
      OnRefreshItems();
    }
  }

  // Immediate jump to a seat (clamped to the content). A list that is not circular moves its
  // ring no further than its data reaches: the head slot stays within entries 0 .. N - ring.
  void ToDirectSeat(float toSeat) {
    this->nowSeat(ClampTo(toSeat, 0.0f, this->footSeat()));
    float seat = this->nowSeat();
    int remembered = this->itemIdx();
    int site = this->contentSite();
    int minLen = minItemLen();
    bool circle = this->isCircle();
    if (seat > static_cast<float>(site + headItemLen())) {
      int k = static_cast<int>(std::trunc(seat - static_cast<float>(site))) / minLen;
      if (!circle) k = std::min(k, std::max(0, this->dataCount() - this->initItems() - this->dataIdx()));
      this->contentSite(static_cast<float>(site + k * minLen));
      ShiftRing(k);
    } else if (seat < static_cast<float>(site - this->spacingExt())) {
      int k = static_cast<int>(
          std::ceil((static_cast<float>(site) - seat - static_cast<float>(this->spacingExt())) /
                    static_cast<float>(minLen)));
      if (!circle) k = std::min(k, this->dataIdx());
      this->contentSite(static_cast<float>(site - k * minLen));
      ShiftRing(-k);
    }
    RotateOrRedraw(remembered);
  }

  // Immediate jump that puts entry `toIndex` (clamped) in the head slot.
  void ToDirectIndex(int toIndex) {
    toIndex = ClampTo(toIndex, 0, this->dataCount() - this->initItems());
    int remembered = this->itemIdx();
    int d = toIndex - this->dataIdx();
    if (d != 0) {
      float shift = static_cast<float>(d * minItemLen());
      this->nowSeat(this->nowSeat() + shift);
      this->contentSite(static_cast<float>(this->contentSite()) + shift);
      ShiftRing(d);
    }
    RotateOrRedraw(remembered);
  }

  // Moves the ring's start by `steps` entries (negative: back), both indices kept in range.
  void ShiftRing(int steps) {
    auto shift = [steps](int index, int count) {
      return steps >= 0 ? (index + steps) % count : Wrap(index - (-steps) % count, count);
    };
    this->_sProperty->dataIdx(shift(this->dataIdx(), this->dataCount()));
    this->_sProperty->itemIdx(shift(this->itemIdx(), this->initItems()));
  }
  // After a jump: rotates the child order when the ring's start moved, then redraws.
  void RotateOrRedraw(int remembered) {
    ToItemOffset(remembered);
    OnRefreshItems();
  }

  static int Wrap(int value, int count) { return value < 0 ? value + count : value; }

  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _singleLayoutGroup;
  SizeInt _wholeSize;
};

}  // namespace UIPlugs::ScrollCircleMaker
