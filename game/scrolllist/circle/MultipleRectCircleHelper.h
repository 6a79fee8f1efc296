/*
 * Lays out a recycled grid of item views over a longer data set and keeps it in step with
 * scrolling, edits and jumps. The constructor derives the rank pitch and the ring size from the
 * template, content and view rectangles, and OnStart then sizes the content from the data.
 * Scrolling reaches OnRefreshCircle, which compares nowSeat with contentSite and moves ranks
 * across one at a time; direct jumps shift by many ranks at once, then reorder the children and
 * redraw. dataIdx (entry at the head), itemIdx (view at the head) and contentSite describe one
 * position between them, so code that moves one must move the others.
 */
#pragma once
// The recycling list for a grid: every rank (a row of a vertical list, a column of a
// horizontal one) holds several item views of one size, laid out by a grid layout group on
// the content. Whole ranks are recycled: the head rank moves to the tail with the next entries
// and the grid's leading padding (the content site) grows by one rank pitch, so the views on
// screen stay put. Views with no entry are scaled to zero and keep their cells. Built by a
// maker; no screen uses it yet.
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Log.h"
#include "engine/Core/Awaitables.h"
#include "engine/Core/Routine.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/TextAnchor.h"
#include "game/scrolllist/circle/SteppedCircleHelper.h"

namespace UIPlugs::ScrollCircleMaker {

// The data's extent in whole ranks.
struct ContentExtra {
  std::uint16_t length = 0;      // ranks of the data
  // Counts the empty cells of the last rank too: 10 entries at 4 per rank give length 3 and
  // totalItems 12.
  std::uint16_t totalItems = 0;  // length x views per rank
};

template <class T>
class MultipleRectCircleHelper : public SteppedCircleHelper<T> {
  using Base = SteppedCircleHelper<T>;

 public:
  using Base::DelItem;
  using Base::SwapItem;
  using Base::ToLocation;
  using typename Base::CreateItemFunc;

  MultipleRectCircleHelper(engine::Transform* contentTrans, CreateItemFunc createItemFunc)
      : Base(contentTrans, std::move(createItemFunc)) {
    ScrollCircleComponent* settings = this->_sProperty.Get();
    engine::GameObject* contentObject = this->_contentRect->GetGameObject();
    engine::GridLayoutGroup* grid = contentObject->GetComponent<engine::GridLayoutGroup>();
    if (!grid) grid = contentObject->AddComponent<engine::GridLayoutGroup>();
    _gridLayoutGroup = grid;
    this->_layoutGroup = grid;
    engine::Rect item = this->_itemRect->GetRect();
    // The pitch is the item size plus the gap, cut to whole units, so a 100.5 wide item with a gap
    // of 10 has a pitch of 110.
    _wholeSize = SizeInt(ToSize(item.width + static_cast<float>(settings->WidthExt())),
                         ToSize(item.height + static_cast<float>(settings->HeightExt())));
    engine::Rect content = this->_contentRect->GetRect();
    engine::Rect view = this->_viewRect->GetRect();
    // A cell of no pitch cannot fill any view: it counts as room for none.
    auto fit = [](float room, std::uint16_t pitch) {
      return pitch == 0 ? 0.0f : room / static_cast<float>(pitch);
    };
    bool vert = this->vertical();
    if (!vert) {
      grid->startAxis = engine::GridLayoutGroup::Axis::Vertical;
      // Cells per column. N cells have only N - 1 gaps between them, so one gap is added to the
      // room before dividing: height 430, padding 10 + 10, gap 10 and pitch 100 give 420 / 100,
      // cut to 4.
      _maxRanks.Height = ToSize(std::trunc(fit(content.height - static_cast<float>(settings->TopExt()) -
                                                   static_cast<float>(settings->BottomExt()) +
                                                   static_cast<float>(settings->HeightExt()),
                                               _wholeSize.Height)));
      // Ranks along the scroll axis: enough to cover the view, plus one because the head rank may
      // be partly scrolled out. A view of 350 with pitch 100 gives 4 + 1 = 5. The zero pitch is
      // tested separately, since the added one would otherwise leave a rank of no width.
      _maxRanks.Width =
          _wholeSize.Width == 0 ? 0 : ToSize(std::ceil(fit(view.width, _wholeSize.Width)) + 1.0f);
    } else {
      grid->startAxis = engine::GridLayoutGroup::Axis::Horizontal;
      // The same two sums with the axes exchanged: columns that fit the content's width, then rows
      // that cover the view's height.
      _maxRanks.Width = ToSize(std::trunc(fit(content.width - static_cast<float>(settings->LeftExt()) -
                                                  static_cast<float>(settings->RightExt()) +
                                                  static_cast<float>(settings->WidthExt()),
                                              _wholeSize.Width)));
      _maxRanks.Height =
          _wholeSize.Height == 0 ? 0 : ToSize(std::ceil(fit(view.height, _wholeSize.Height)) + 1.0f);
    }
    // The ring is a whole number of ranks, which lets itemIdx step by a rank and wrap without
    // splitting one.
    settings->initItems(static_cast<int>(_maxRanks.Width) * static_cast<int>(_maxRanks.Height));
    this->_scrollRect->vertical = vert;
    this->_scrollRect->horizontal = !vert;
    // Reached with zero when the pitch is zero or the cross axis has no room for a single cell.
    if (this->initItems() <= 0) throw std::runtime_error("Initialize item is 0!");
    grid->cellSize = glm::vec2(item.width, item.height);
    grid->padding = settings->_padding;
    grid->spacing =
        glm::vec2(static_cast<float>(settings->WidthExt()), static_cast<float>(settings->HeightExt()));
    if (settings->scrollType() == ScrollType::Drag) this->_scrollRect->inertia = false;
    OnResolveGroupEnum();
  }

  SizeInt wholeSize() const { return _wholeSize; }
  SizeInt maxRanks() const { return _maxRanks; }
  ContentExtra cExtra() const { return _cExtra; }
  // Rank pitch on the scroll axis, and views per rank.
  int itemLen() const { return this->scrollsVertically() ? _wholeSize.Height : _wholeSize.Width; }
  // Not zero once construction has succeeded, because a ring of zero throws there; the divisions
  // by it rely on this.
  int autoRanks() const { return this->scrollsVertically() ? _maxRanks.Width : _maxRanks.Height; }

  void OnStart(std::vector<T>* tmpDataSet) override {
    Base::OnStart(tmpDataSet, HideMode::Scale);
    int n = this->dataCount();
    int a = autoRanks();
    this->_sProperty->visibleItems(n);
    // Rounds up so that a partly filled last rank still counts as a full one.
    _cExtra.length = static_cast<std::uint16_t>(std::ceil(static_cast<double>(n) / static_cast<double>(a)));
    _cExtra.totalItems = static_cast<std::uint16_t>(_cExtra.length * a);
    // The last rank needs no gap after it, so one gap is taken off: 3 ranks of pitch 100 with a
    // gap of 10 take 290 plus the border.
    this->contentRect(this->contentBorder() +
                      static_cast<float>(itemLen() * _cExtra.length - this->spacingExt()));
    if (this->isCircle()) {
      this->nowSeat(this->topSeat());
      this->contentSite(std::trunc(this->topSeatExt()));
      // Puts back the gap removed above, so that a circular list's ranks take a whole number of
      // pitches.
      this->contentRect(this->contentRect() + static_cast<float>(this->spacingExt()));
    }
    OnRefreshItems();
  }

  void DelItem(int itemIdx) override {
    if (this->EraseEntry(itemIdx)) OnRefreshOwn(0);
  }
  void AddItem(const T& data, int itemIdx) override {
    this->InsertEntry(data, itemIdx);
    OnRefreshOwn(1);
  }
  // The data changes even before the first run; only the redraw is skipped then.
  void UpdateItem(const T& data, int itemIdx) override {
    int k = this->ReplaceEntry(data, itemIdx);
    if (k < 0 || !this->_firstRun) return;
    // Only the view showing the entry is redrawn.
    int n = N(), ring = this->initItems();
    // Distance of the entry from the ring's head, counted round the padded total. In a circular
    // list with N() 12, dataIdx 8, a ring of 8 and itemIdx 4, entry 1 is at 1 + 12 - 8 = 5, which
    // is view (5 + 4) % 8 = 1.
    int offset = k < this->dataIdx() ? k + n - this->dataIdx() : k - this->dataIdx();
    // An entry outside the ring has no view now; it is read from the data set when its rank is
    // next drawn.
    if (offset >= ring) return;
    std::size_t at = static_cast<std::size_t>((offset + this->itemIdx()) % ring);
    if (at < this->_itemSet.size())
      this->_itemSet[at]->UpdateView(this->_dataSet[static_cast<std::size_t>(k)], k);
  }
  void SwapItem(int firstIdx, int nextIdx) override {
    if (!this->ClampSwap(firstIdx, nextIdx)) return;
    // Must be a copy: the first UpdateItem overwrites this slot, and a reference would then write
    // the second entry back over itself.
    T first = this->_dataSet[static_cast<std::size_t>(firstIdx)];
    UpdateItem(this->_dataSet[static_cast<std::size_t>(nextIdx)], firstIdx);
    UpdateItem(first, nextIdx);
  }

 protected:
  // The head rank becomes the tail rank with the entries after the ring.
  void OnRefreshItemDown() {
    if (this->NoData("OnRefreshItemDown")) return;
    int a = autoRanks(), ring = this->initItems(), n = this->dataCount();
    for (int i = 0; i < a; ++i) {
      // With a ring of 8, 4 views per rank, dataIdx 0 and N() 12 this gives entries 8 to 11; with
      // 10 entries of data, Show hides the last two.
      int g = (this->dataIdx() + ring + i) % N();
      Show(this->itemIdx() + i, g);
      this->ItemTransformAt(this->itemIdx() + i)->SetAsLastSibling();
    }
    // The indices advance only after the loop, which still needs the old head. With 10 entries in
    // ranks of 4, dataIdx goes 0, 4, 8 and then back to 0.
    this->_sProperty->dataIdx(this->dataIdx() + a < n ? this->dataIdx() + a : 0);
    this->_sProperty->itemIdx(this->itemIdx() + a < ring ? this->itemIdx() + a : 0);
    this->contentSite(static_cast<float>(this->contentSite() + itemLen()));
    Rebuild();
  }

  // The tail rank becomes the head rank with the entries before the ring.
  void OnRefreshItemUp() {
    if (this->NoData("OnRefreshItemUp")) return;
    int a = autoRanks(), ring = this->initItems();
    // Here the indices move first, because the old tail rank is the new head and the loop fills it
    // through them. From dataIdx 0 with N() 12 and ranks of 4, the new head entry is 8.
    this->_sProperty->dataIdx((this->dataIdx() - a < 0 ? N() : this->dataIdx()) - a);
    this->_sProperty->itemIdx((this->itemIdx() - a < 0 ? ring : this->itemIdx()) - a);
    // Runs backwards because each view is placed in front of the one before; forwards, the rank
    // would come out mirrored.
    for (int j = a - 1; j >= 0; --j) {
      Show(this->itemIdx() + j, this->dataIdx() + j);
      this->ItemTransformAt(this->itemIdx() + j)->SetAsFirstSibling();
    }
    this->contentSite(static_cast<float>(this->contentSite() - itemLen()));
    Rebuild();
  }

  void OnRefreshCircle() override {
    // With no pitch, recycling would not change contentSite and the loops below might never end.
    if (!this->Started() || this->dataCount() == 0 || itemLen() <= 0) return;
    float pitch = static_cast<float>(itemLen());
    // With pitch 100, site 0 and seat 250 two ranks move: the site becomes 100, then 200, and 250
    // is not past 300. A list that is not circular stops once its ring reaches the end of the
    // data.
    while (this->nowSeat() > static_cast<float>(this->contentSite()) + pitch &&
           (this->dataIdx() + this->initItems() < this->dataCount() || this->isCircle())) {
      OnRefreshItemDown();
    }
    // A seat inside the gap before the head rank does not yet show the previous rank. With site
    // 200 and gap 10, seat 195 changes nothing and seat 185 brings a rank back.
    while (this->nowSeat() < static_cast<float>(this->contentSite() - this->spacingExt()) &&
           (this->dataIdx() > 0 || this->isCircle())) {
      OnRefreshItemUp();
    }
    if (this->isCircle()) ToItemCircle();
  }

  void ToItemCircle() {
    if (this->NoData("ToItemCircle")) return;
    int remembered = 0;
    const auto end = this->WrapRingIndices(N(), remembered);
    if (end == Base::WrapEnd::High) {
      this->nowSeat(this->topSeat());
      this->contentSite(std::trunc(this->topSeatExt()));
    } else if (end == Base::WrapEnd::Low) {
      this->nowSeat(this->bottomSeat());
      // Uses dataIdx as it stands after the wrap. Entry 8 with 4 views per rank and pitch 100 lies
      // 8 * 100 / 4 = 200 past the top.
      this->contentSite(
          std::trunc(this->topSeatExt() + static_cast<float>((this->dataIdx() * itemLen()) / autoRanks())));
    } else {
      return;
    }
    this->ReorderFrom(remembered);
    OnRefreshItems();
  }

  // These overrides give the base class the same thresholds and rank moves that OnRefreshCircle
  // uses, so both paths recycle at the same seats.
  float AheadSeat() const override { return static_cast<float>(this->contentSite() + itemLen()); }
  float BehindSeat() const override { return static_cast<float>(this->contentSite() - this->spacingExt()); }
  void RecycleForward() override { OnRefreshItemDown(); }
  void RecycleBackward() override { OnRefreshItemUp(); }
  void Wrap() override { ToItemCircle(); }
  int IndexEntries() const override { return N(); }

 private:
  // Cuts to a whole number and keeps it within 16 bits: 110.9 becomes 110, 70000 becomes 65535,
  // and negative values or not-a-number become 0.
  static std::uint16_t ToSize(float length) {
    float whole = std::trunc(length);
    if (!(whole > 0.0f)) return 0;
    return whole >= 65535.0f ? std::uint16_t{65535} : static_cast<std::uint16_t>(whole);
  }
  // The padded entry count, a multiple of autoRanks(). Index arithmetic wraps on this and not on
  // dataCount(), so that ranks stay whole.
  int N() const { return _cExtra.totalItems; }
  void Rebuild() { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(this->_contentRect.Get()); }

  // Shows entry `g` in item `itemIndex`, or hides the view (scale zero) past the data.
  void Show(int itemIndex, int g, bool shown = true) {
    BaseItem<T>* item = this->_itemSet[static_cast<std::size_t>(itemIndex)].get();
    std::string name = this->_baseItem->GetName();
    name += std::to_string(g);
    item->gameObject()->SetName(name);
    if (shown && g >= 0 && g < this->dataCount()) {
      item->transform()->SetLocalScale(glm::vec3(1.0f));
      item->UpdateView(this->_dataSet[static_cast<std::size_t>(g)], g);
    } else {
      item->transform()->SetLocalScale(glm::vec3(0.0f));
    }
  }

  void OnRefreshItems() {
    if (this->dataCount() == 0 || !this->Started()) return;
    int ring = this->initItems(), total = N();
    for (int i = 0; i < ring; ++i) {
      int itemIndex = (this->itemIdx() + i) % ring;
      // A total of zero skips the modulo, which would otherwise divide by zero.
      int g = total == 0 ? this->dataIdx() + i : (this->dataIdx() + i) % total;
      // Past the end, a list that is not circular hides the view instead of repeating an entry:
      // with a total of 4 and a ring of 8, view 5 wraps to entry 1 and is hidden, while a circular
      // list shows entry 1 again.
      Show(itemIndex, g, this->isCircle() || this->dataIdx() + i < total);
    }
    Rebuild();
  }

  // After an insertion (1) or a removal (0) the data may have gained or lost a rank.
  void OnRefreshOwn(std::uint8_t operation) {
    // Before the first run there is nothing to adjust; OnStart works the sizes out from the data.
    if (!this->_firstRun) return;
    int n = this->dataCount(), a = autoRanks();
    this->_sProperty->visibleItems(n);
    this->lockRefresh(this->initItems() >= n);
    float pitch = static_cast<float>(itemLen());
    // One insertion can add at most one rank: with ranks of 4 and N() 12, the 13th entry raises
    // N() to 16.
    if (operation == 1 && N() < n) {
      ++_cExtra.length;
      _cExtra.totalItems = static_cast<std::uint16_t>(_cExtra.totalItems + a);
      this->contentRect(this->contentRect() + pitch);
    } else if (operation == 0 && n + a == N()) {
      --_cExtra.length;
      _cExtra.totalItems = static_cast<std::uint16_t>(_cExtra.totalItems - a);
      this->contentRect(this->contentRect() - pitch);
    }
    OnRefreshItems();
  }

  // Moves the ring's start by `ranks` whole ranks (negative: back), both indices kept in range.
  void ShiftRanks(int ranks) {
    int moved = autoRanks() * (ranks < 0 ? -ranks : ranks);
    // Both are divisors below, so callers return early when N() is zero.
    int total = N(), ring = this->initItems();
    if (ranks >= 0) {
      this->_sProperty->dataIdx((this->dataIdx() + moved) % total);
      this->_sProperty->itemIdx((this->itemIdx() + moved) % ring);
    } else {
      // The remainder is smaller than the count, so adding the count once is enough. Two ranks of
      // 4 back from dataIdx 4 with a total of 12 gives -4, which becomes 8.
      int d = this->dataIdx() - moved % total, k = this->itemIdx() - moved % ring;
      this->_sProperty->dataIdx(d < 0 ? d + total : d);
      this->_sProperty->itemIdx(k < 0 ? k + ring : k);
    }
  }

  void ToDirectSeat(float toSeat) override {
    this->nowSeat(ClampTo(toSeat, 0.0f, this->footSeat()));
    float seat = this->nowSeat();
    // Taken before ShiftRanks changes itemIdx; ReorderFrom needs the old start to rotate the
    // children.
    int remembered = this->itemIdx();
    int site = this->contentSite(), pitch = itemLen();
    if (pitch <= 0 || N() == 0) return;
    if (seat > static_cast<float>(site + pitch)) {
      // Site 100, pitch 100 and seat 350 give 250 / 100 = 2 ranks, so the site becomes 300 and the
      // seat lies within the head rank.
      int m = static_cast<int>(std::trunc(seat - static_cast<float>(site))) / pitch;
      this->contentSite(static_cast<float>(site + pitch * m));
      ShiftRanks(m);
    } else if (seat < static_cast<float>(site - this->spacingExt())) {
      // Rounds up so the head ends at or before the seat: site 300, gap 10, pitch 100 and seat 120
      // give 1.7, so 2 ranks back to site 100.
      int m = static_cast<int>(
          std::ceil((static_cast<float>(site) - seat - static_cast<float>(this->spacingExt())) /
                    static_cast<float>(pitch)));
      this->contentSite(static_cast<float>(site - pitch * m));
      ShiftRanks(-m);
    } else {
      OnRefreshItems();
      return;
    }
    this->ReorderFrom(remembered);
    OnRefreshItems();
  }

  void ToDirectIndex(int toIndex) override {
    toIndex = ClampTo(toIndex, 0, N() - this->initItems());
    int remembered = this->itemIdx();
    int a = autoRanks(), pitch = itemLen();
    if (this->dataIdx() == toIndex || N() == 0) {
      OnRefreshItems();
      return;
    }
    bool forward = this->dataIdx() < toIndex;
    // Only whole ranks are moved: going forward from 0 to entry 10 with ranks of 4 moves 2 ranks,
    // which puts entry 8 at the head and 10 in its rank.
    int m = (forward ? toIndex - this->dataIdx() : this->dataIdx() - toIndex) / a;
    float shift = static_cast<float>(pitch * m) * (forward ? 1.0f : -1.0f);
    // The seat and the site shift by the same amount, so the offset within the head rank is kept.
    this->nowSeat(this->nowSeat() + shift);
    this->contentSite(static_cast<float>(this->contentSite()) + shift);
    ShiftRanks(forward ? m : -m);
    this->ReorderFrom(remembered);
    OnRefreshItems();
  }

  void OnResolveGroupEnum() {
    using Corner = engine::GridLayoutGroup::Corner;
    engine::GridLayoutGroup* grid = _gridLayoutGroup.Get();
    bool z = this->_sProperty->scrollSort() == ScrollSort::FrontZDir ||
             this->_sProperty->scrollSort() == ScrollSort::BackZDir;
    glm::vec2 anchor;
    // The Z sorts mirror the cross axis.
    switch (this->_sProperty->scrollDir()) {
      case ScrollDir::TopToBottom:
        grid->startCorner = z ? Corner::UpperRight : Corner::UpperLeft;
        grid->childAlignment = engine::TextAnchor::UpperLeft;
        anchor = {0.5f, 1.0f};
        this->_frontDir = 1;
        break;
      case ScrollDir::BottomToTop:
        grid->startCorner = z ? Corner::LowerRight : Corner::LowerLeft;
        grid->childAlignment = engine::TextAnchor::LowerLeft;
        anchor = {0.5f, 0.0f};
        this->_frontDir = -1;
        break;
      case ScrollDir::LeftToRight:
        grid->startCorner = z ? Corner::LowerLeft : Corner::UpperLeft;
        grid->childAlignment = engine::TextAnchor::UpperLeft;
        anchor = {0.0f, 0.5f};
        this->_frontDir = -1;
        break;
      case ScrollDir::RightToLeft:
        grid->startCorner = z ? Corner::LowerRight : Corner::UpperRight;
        grid->childAlignment = engine::TextAnchor::UpperRight;
        anchor = {1.0f, 0.5f};
        this->_frontDir = 1;
        break;
    }
    engine::RectTransform* content = this->_contentRect.Get();
    // Pivot and both anchors share the edge where the list starts, so a change of content length
    // extends away from that edge.
    content->SetPivot(anchor);
    content->SetAnchorMin(anchor);
    content->SetAnchorMax(anchor);
  }

  // The grid also held in _layoutGroup, kept under its own type for its corner and axis settings.
  engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;
  SizeInt _wholeSize;
  // Columns and rows of the ring, fixed by the constructor.
  SizeInt _maxRanks;
  // Zero until OnStart; afterwards OnRefreshOwn adds or drops one rank at a time.
  ContentExtra _cExtra;
};

}  // namespace UIPlugs::ScrollCircleMaker
