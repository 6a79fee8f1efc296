#pragma once
// The recycling list whose item views sit at a repeating pattern of designer-given points: one
// group of L points, data entry e at point e mod L of group e div L, the groups one pitch apart
// along the scroll axis. Views are placed directly (no layout group), so they may differ in
// size; recycling measures the view that is first among the content's children. The pattern
// is the settings component's `_itemsPos`, turned once, in the constructor, into offsets from
// the list's start edge. Built by a maker; no screen uses it yet.
#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Log.h"
#include "engine/Core/Awaitables.h"
#include "engine/Core/Routine.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "game/scrolllist/circle/SteppedCircleHelper.h"

namespace UIPlugs::ScrollCircleMaker {

template <class T>
class CustomRectCircleHelper : public SteppedCircleHelper<T> {
  using Base = SteppedCircleHelper<T>;

 public:
  using Base::DelItem;
  using Base::SwapItem;
  using Base::ToLocation;
  using typename Base::CreateItemFunc;

  // An empty `itemsPos` keeps the settings' pattern.
  CustomRectCircleHelper(engine::Transform* contentTrans, CreateItemFunc createItemFunc,
                         std::vector<glm::vec2> itemsPos = {})
      : Base(contentTrans, std::move(createItemFunc)) {
    ScrollCircleComponent* settings = this->_sProperty.Get();
    if (!itemsPos.empty()) settings->ItemsPos(std::move(itemsPos));
    if (settings->_itemsPos.empty()) throw std::runtime_error("Initialize item is 0!");
    TransformPattern();
    float pitch = itemsRect();
    // A pattern of no pitch cannot fill any view.
    if (!(pitch > 0.0f)) throw std::runtime_error("Initialize item is 0!");
    int groups = static_cast<int>(std::trunc(this->viewRect() / pitch + 1.0f));
    settings->initItems(PatternSize() * groups);
    if (settings->scrollType() == ScrollType::Drag) this->_scrollRect->inertia = false;
  }

  // The pattern after the constructor's transform.
  const std::vector<glm::vec2>& itemsPos() const { return this->_sProperty->_itemsPos; }

  void OnStart(std::vector<T>* tmpDataSet) override {
    Base::OnStart(tmpDataSet, HideMode::Active);
    this->contentRect(getContentRect());
    this->_sProperty->visibleItems(this->dataCount());
    if (this->isCircle()) this->nowSeat(this->topSeat());
    OnRefreshItems();
  }

  void DelItem(int itemIdx) override {
    if (this->EraseEntry(itemIdx)) OnRefreshOwn();
  }
  void AddItem(const T& data, int itemIdx) override {
    this->InsertEntry(data, itemIdx);
    OnRefreshOwn();
  }
  void UpdateItem(const T& data, int itemIdx) override {
    if (this->ReplaceEntry(data, itemIdx) >= 0) OnRefreshOwn();
  }
  void SwapItem(int firstIdx, int nextIdx) override {
    if (!this->ClampSwap(firstIdx, nextIdx)) return;
    std::swap(this->_dataSet[static_cast<std::size_t>(firstIdx)],
              this->_dataSet[static_cast<std::size_t>(nextIdx)]);
    OnRefreshOwn();
  }

  // The anchored position of data position `d` (below 0 or at least n in a circular list).
  glm::vec2 SetItemPos(int d) const {
    int n = this->dataCount();
    int e = d < 0 ? n + d : d < n ? d : d % n;
    const std::vector<glm::vec2>& pattern = itemsPos();
    int l = PatternSize();
    int g = e / l;
    glm::vec2 p = pattern[static_cast<std::size_t>(e % l)];
    float distance = this->topSeat() + itemsRect() * static_cast<float>(g);
    float span = this->contentRect() - this->contentBorder();
    // An entry before the start is drawn one data span before the first, one past the end one
    // span after the last.
    float wrap = d < 0 ? -1.0f : d >= n ? 1.0f : 0.0f;
    switch (this->_sProperty->scrollDir()) {
      case ScrollDir::TopToBottom:
        return {p.x, p.y - distance - wrap * span};
      case ScrollDir::BottomToTop:
        return {p.x, p.y + distance + wrap * span};
      case ScrollDir::LeftToRight:
        return {p.x + distance + wrap * span, p.y};
      case ScrollDir::RightToLeft:
        return {p.x - distance - wrap * span, p.y};
    }
    return p;
  }

  // Group pitch: the pattern's extent on the scroll axis plus the spacing.
  float itemsRect() const {
    const std::vector<glm::vec2>& pattern = itemsPos();
    return std::fabs(Axis(pattern.back()) - Axis(pattern.front())) + static_cast<float>(this->spacingExt());
  }

  float getContentRect() const {
    int n = this->dataCount();
    int l = PatternSize();
    float length = this->contentBorder() + itemsRect() * static_cast<float>(n / l);
    if (n % l > 0) {
      const std::vector<glm::vec2>& pattern = itemsPos();
      length += std::fabs(Axis(pattern[static_cast<std::size_t>(n % l - 1)]) - Axis(pattern.front())) +
                static_cast<float>(this->spacingExt());
    }
    if (!this->isCircle()) length -= static_cast<float>(this->spacingExt());
    return length;
  }

 protected:
  // The head view becomes the tail, showing the entry after the ring.
  void OnRefreshItemDown() {
    if (this->NoData("OnRefreshItemDown")) return;
    int ring = this->initItems();
    int p = this->dataIdx() + ring;
    Show(this->itemIdx(), this->WrapIndex(p, this->dataCount()), p);
    this->ItemTransformAt(this->itemIdx())->SetAsLastSibling();
    this->_sProperty->itemIdx((this->itemIdx() + 1) % ring);
    this->_sProperty->dataIdx(this->dataIdx() + 1);
  }

  // The tail view becomes the head, showing the entry before the ring.
  void OnRefreshItemUp() {
    if (this->NoData("OnRefreshItemUp")) return;
    int ring = this->initItems();
    this->_sProperty->dataIdx(this->dataIdx() - 1);
    this->_sProperty->itemIdx(this->itemIdx() == 0 ? ring - 1 : this->itemIdx() - 1);
    Show(this->itemIdx(), this->WrapIndex(this->dataIdx(), this->dataCount()), this->dataIdx());
    this->ItemTransformAt(this->itemIdx())->SetAsFirstSibling();
  }

  void OnRefreshCircle() override {
    if (!this->Started() || this->dataCount() == 0) return;
    // Each recycle moves the ring one entry on; more than a data list and a ring of them in
    // one call means the views make no progress (views of no length).
    int budget = 2 * (this->dataCount() + this->initItems());
    while (this->nowSeat() > headItemSeat() + static_cast<float>(headItemLen()) &&
           (this->dataIdx() + this->initItems() < this->dataCount() || this->isCircle()) && budget-- > 0) {
      OnRefreshItemDown();
    }
    while (this->nowSeat() < headItemSeat() && (this->dataIdx() > 0 || this->isCircle()) && budget-- > 0) {
      OnRefreshItemUp();
    }
    if (budget < 0) engine::Log::Warning("OnRefreshCircle Item Length Is 0!");
    if (this->isCircle()) ToItemCircle();
  }

  void ToItemCircle() {
    if (this->NoData("ToItemCircle")) return;
    int remembered = 0;
    const auto end = this->WrapRingIndices(this->dataCount(), remembered);
    if (end == Base::WrapEnd::None) return;
    this->ReorderFrom(remembered);
    OnRefreshItems();
    this->nowSeat(end == Base::WrapEnd::High ? this->topSeat() : this->bottomSeat());
  }

  float AheadSeat() const override { return headItemSeat() + static_cast<float>(headItemLen()); }
  float BehindSeat() const override { return headItemSeat(); }
  void RecycleForward() override { OnRefreshItemDown(); }
  void RecycleBackward() override { OnRefreshItemUp(); }
  void Wrap() override { ToItemCircle(); }

  // Offset of the head view from the content's start edge.
  float headItemSeat() const {
    engine::RectTransform* head = ChildRect(0);
    if (!head) return 0.0f;
    glm::vec2 p = head->GetAnchoredPosition();
    switch (this->_sProperty->scrollDir()) {
      case ScrollDir::TopToBottom:
        return -p.y;
      case ScrollDir::BottomToTop:
        return p.y;
      case ScrollDir::LeftToRight:
        return p.x;
      case ScrollDir::RightToLeft:
        return -p.x;
    }
    return 0.0f;
  }
  int headItemLen() const { return LenOf(ChildRect(0)); }
  int footItemLen() const { return LenOf(ChildRect(this->itemCount() - 1)); }

 private:
  int PatternSize() const { return static_cast<int>(itemsPos().size()); }
  float Axis(glm::vec2 p) const { return this->vertical() ? p.y : p.x; }

  engine::RectTransform* ChildRect(int index) const {
    engine::Transform* content = this->_contentRect.Get();
    if (!content || index < 0 || index >= content->GetChildCount()) return nullptr;
    return dynamic_cast<engine::RectTransform*>(content->GetChild(index));
  }
  int LenOf(const engine::RectTransform* rect) const {
    return rect ? static_cast<int>(std::trunc(Base::LengthOf(rect, this->vertical()))) : 0;
  }

  // Mirrors, anchors, sorts and shifts the pattern for the scroll direction, so the designer
  // gives every point as a positive offset from the list's start edge.
  void TransformPattern() {
    std::vector<glm::vec2>& pattern = this->_sProperty->_itemsPos;
    engine::RectTransform* templ = this->_itemRect.Get();
    engine::RectTransform* content = this->_contentRect.Get();
    glm::vec2 mirror{1.0f, 1.0f}, templAnchor, contentAnchor;
    bool byY = true, descending = false;
    switch (this->_sProperty->scrollDir()) {
      case ScrollDir::TopToBottom:
        mirror = {1.0f, -1.0f}, templAnchor = {0.0f, 1.0f}, contentAnchor = {0.5f, 1.0f};
        descending = true;
        this->_frontDir = 1;
        break;
      case ScrollDir::BottomToTop:
        templAnchor = {0.0f, 0.0f}, contentAnchor = {0.5f, 0.0f};
        this->_frontDir = -1;
        break;
      case ScrollDir::LeftToRight:
        mirror = {1.0f, -1.0f}, templAnchor = {0.0f, 1.0f}, contentAnchor = {0.0f, 0.5f};
        byY = false;
        this->_frontDir = -1;
        break;
      case ScrollDir::RightToLeft:
        mirror = {-1.0f, -1.0f}, templAnchor = {1.0f, 1.0f}, contentAnchor = {1.0f, 0.5f};
        byY = false, descending = true;
        this->_frontDir = 1;
        break;
    }
    for (glm::vec2& p : pattern) p *= mirror;
    for (engine::RectTransform* rect : {templ, content}) {
      glm::vec2 anchor = rect == templ ? templAnchor : contentAnchor;
      rect->SetPivot(anchor);
      rect->SetAnchorMin(anchor);
      rect->SetAnchorMax(anchor);
    }
    std::sort(pattern.begin(), pattern.end(), [byY, descending](glm::vec2 a, glm::vec2 b) {
      float x = byY ? a.y : a.x, y = byY ? b.y : b.x;
      return descending ? x > y : x < y;
    });
    this->_scrollRect->vertical = byY;
    this->_scrollRect->horizontal = !byY;
    float first = byY ? pattern.front().y : pattern.front().x;
    for (glm::vec2& p : pattern) (byY ? p.y : p.x) -= first;
  }

  // Shows entry `g` in item `itemIndex`, placed for data position `position`.
  void Show(int itemIndex, int g, int position) {
    BaseItem<T>* item = this->_itemSet[static_cast<std::size_t>(itemIndex)].get();
    std::string name = this->_baseItem->GetName();
    name += std::to_string(g);
    item->gameObject()->SetName(name);
    item->UpdateView(this->_dataSet[static_cast<std::size_t>(g)], g);
    if (engine::RectTransform* rect = item->rectTrans()) rect->SetAnchoredPosition(SetItemPos(position));
  }

  void OnRefreshItems() {
    int n = this->dataCount();
    if (n == 0 || !this->Started()) return;
    int ring = this->initItems();
    for (int i = 0; i < ring; ++i) {
      int itemIndex = (this->itemIdx() + i) % ring;
      int g = this->WrapIndex(this->dataIdx() + i, n);
      BaseItem<T>* item = this->_itemSet[static_cast<std::size_t>(itemIndex)].get();
      std::string name = this->_baseItem->GetName();
      name += std::to_string(g);
      item->gameObject()->SetName(name);
      if (engine::RectTransform* rect = item->rectTrans())
        rect->SetAnchoredPosition(SetItemPos(this->dataIdx() + i));
      if (this->isCircle() || this->dataIdx() + i < n) {
        item->gameObject()->SetActive(true);
        item->UpdateView(this->_dataSet[static_cast<std::size_t>(g)], g);
      } else {
        item->gameObject()->SetActive(false);
      }
    }
  }

  void OnRefreshOwn() {
    if (!this->_firstRun) return;
    this->_sProperty->visibleItems(this->dataCount());
    this->lockRefresh(this->initItems() >= this->dataCount());
    OnRefreshItems();
  }

  void ToDirectSeat(float toSeat) override {
    this->nowSeat(ClampTo(toSeat, 0.0f, this->footSeat()));
    OnRefreshCircle();
  }

  void ToDirectIndex(int toIndex) override {
    toIndex = ClampTo(toIndex, 0, this->dataCount() - this->initItems());
    while (this->dataIdx() < toIndex) {
      int length = headItemLen();
      if (length <= 0) break;  // views of no length never move the ring on
      this->nowSeat(this->nowSeat() + static_cast<float>(length));
      if (this->nowSeat() > headItemSeat() + static_cast<float>(headItemLen())) OnRefreshItemDown();
    }
    while (toIndex < this->dataIdx()) {
      int length = footItemLen();
      if (length <= 0) break;
      this->nowSeat(this->nowSeat() - static_cast<float>(length));
      if (this->nowSeat() < headItemSeat()) OnRefreshItemUp();
    }
  }
};

}  // namespace UIPlugs::ScrollCircleMaker
