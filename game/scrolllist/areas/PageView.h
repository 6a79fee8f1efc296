#pragma once
// A horizontal grid scroll area that snaps to whole pages: each cell is a page, a drag turns
// to a neighbouring page (or several, for a long drag) and the view glides there; buttons turn
// pages through PageTo. A scene component on the scroll view's object, which also gets the
// scroll view's drag-begin and drag-end events.
#include <vector>

#include "engine/Core/Action.h"
#include "engine/UI/IEventSystemHandler.h"
#include "game/scrolllist/areas/ScrollableAreaController.h"

class PageView : public ScrollableAreaController,
                 public engine::IBeginDragHandler,
                 public engine::IEndDragHandler {
 public:
  // Normalised horizontal scroll position being glided to.
  float targethorizontal = 0.0f;
  bool isDrag = false;
  // Normalised horizontal position of each page.
  std::vector<float> posList;
  int currentPageIndex = 0;
  engine::Action<int> OnPageChanged;
  bool stopMove = true;
  // The glide lasts 1 / smooting seconds.
  float smooting = 4.0f;
  // Extra fraction of a page that turns a short drag into a page turn.
  float sensitivity = 0.0f;
  // Seconds since the glide began.
  float startTime = 0.0f;
  float startDragHorizontal = 0.0f;

  template <class V>
  void Visit(V& v) {
    ScrollableAreaController::Visit(v);
    v("smooting", smooting);
    v("sensitivity", sensitivity);
  }

  // Builds the cell pool on the first call only, shows the list and lays out its pages.
  void InitializeWithData(const DataList& list) override;
  // Glides to page `index`; ignored outside the pages.
  void PageTo(int index);
  // Jumps to page `index` at once; ignored outside the pages.
  void SetPage(int index);
  // Tells OnPageChanged when the page differs from the current one.
  void SetPageIndex(int index);

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void Update() override;

  // Page positions for `count` pages on a content `contentWidth` wide with pages
  // `cellWidth` apart: 0, the inner pages, then 1.
  static std::vector<float> PagePositions(float contentWidth, float cellWidth, int count);
  // Pages turned by a drag of `dragPages` pages (signed).
  static int DragStep(float dragPages, float sensitivity);

 private:
  engine::ScrollRect* Scroll() const;

  bool pooled_ = false;
};
