/*
 * Shows a long data list as a scrolling grid with a fixed set of reused cells. Init measures the
 * viewport and clones the cells into localCellsPool; InitializeWithData needs that done and places
 * cells from entry 0 on. Update then measures how far the content has moved and, for each line
 * crossed, RefillLine carries one line of cells from one end of the window to the other. That
 * works because cellsInUse is kept in line order. A line is a row in a vertical grid and a column
 * in a horizontal one.
 */
#pragma once
// Member definitions of ScrollableAreaBase; included only by the .cpp files that instantiate
// it for a controller and its cell.
#include <cmath>
#include <iterator>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"
#include "engine/Core/Log.h"
#include "engine/Resources/Instantiate.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "game/scrolllist/areas/ScrollableAreaBase.h"
#include "game/scrolllist/areas/ScrollableCellBase.h"

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::Init() {
  canvasScaler =
      canvasRec ? canvasRec->GetGameObject()->template GetComponent<engine::CanvasScaler>() : nullptr;
  rect = GetGameObject()->template GetComponent<engine::ScrollRect>();
  engine::ScrollRect* scroll = rect.Get();
  if (!scroll || !scroll->content || !cellPrefab) {
    std::string message = "Grid scroll area ";
    message += GetName();
    message += " needs a ScrollRect with a content and a cell template";
    engine::Log::Error(message);
    return;
  }
  content = scroll->content;
  engine::RectTransform* view = scroll->GetViewRect();
  engine::Rect viewRect = view->GetRect();
  // A partly fitting line counts as whole: a viewport 1000 high with cells 300 high gives
  // ceil(3.33) = 4. This uses the cell size as set before ApplyAdaptation.
  visibleCellsRowCount = static_cast<int>(horizontal() ? std::ceil(viewRect.width / cellWidth)
                                                       : std::ceil(viewRect.height / cellHeight));
  ApplyAdaptation(glm::vec2(viewRect.width, viewRect.height));
  // One line more than the viewport needs, for when the first is partly scrolled out: 3 columns
  // and 4 visible lines make 15 cells. ApplyAdaptation comes first because it can change the
  // column count.
  visibleCellsTotalCount = NUMBER_OF_COLUMNS * (visibleCellsRowCount + 1);

  engine::GameObject* templ = cellPrefab->GetGameObject();
  engine::Transform* templTrans = templ->GetTransform();
  for (int i = 0; i < visibleCellsTotalCount; ++i) {
    engine::GameObject* go = engine::Instantiate(templ, content.Get(), false);
    if (!go) continue;
    go->SetLayer(GetGameObject()->GetLayer());
    engine::Transform* t = go->GetTransform();
    t->SetLocalScale(templTrans->GetLocalScale() * adaptationScale);
    t->SetLocalPosition(templTrans->GetLocalPosition());
    t->SetLocalRotation(templTrans->GetLocalRotation());
    go->SetActive(false);
    localCellsPool.emplace_back(go->template GetComponent<Cell>());
  }
  content->GetGameObject()->SetActive(false);
}

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::ApplyAdaptation(glm::vec2 viewport) {
  std::optional<glm::vec2> reference;
  if (engine::CanvasScaler* scaler = canvasScaler.Get()) reference = scaler->referenceResolution;
  GridMetrics configured{NUMBER_OF_COLUMNS, cellWidth, cellHeight, cellOffset, adaptationScale};
  std::optional<GridMetrics> fitted = AdaptGrid(adapationType, horizontal(), Reverse, configured, viewport,
                                                reference, engine::Screen::GetSize());
  if (!fitted) {
    std::string message = "Grid scroll area ";
    message += GetName();
    message += ": the adaptation needs the canvas scaler and a viewport that holds a cell; kept as set";
    engine::Log::Warning(message);
    return;
  }
  NUMBER_OF_COLUMNS = fitted->columns;
  cellWidth = fitted->cellWidth;
  cellHeight = fitted->cellHeight;
  cellOffset = fitted->cellOffset;
  adaptationScale = fitted->scale;
}

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::InitializeWithData(const DataList& list) {
  if (!content) {
    engine::Log::Error("Grid scroll area " + GetName() + " shows data before Init");
    return;
  }
  // With no cells in use, as on the first fill, the content's present position becomes the zero
  // point for Update. A later fill keeps that zero point, since the content may be scrolled by
  // then, and returns the cells to the pool.
  if (cellsInUse.empty()) {
    glm::vec3 local = content->GetLocalPosition();
    initpostion = horizontal() ? local.x : local.y;
  } else {
    localCellsPool.splice(localCellsPool.end(), cellsInUse);
  }
  previousInitialIndex = initialIndex = 0;
  content->GetGameObject()->SetActive(true);
  allCellsData = list;
  int lines = Lines();
  glm::vec2 size = GetContentSize();
  if (horizontal()) {
    size.x = cellWidth * static_cast<float>(lines);
  } else {
    size.y = cellHeight * static_cast<float>(lines);
  }
  SetContentSize(size);
  firstCellPostion = FirstCellPosition();

  for (int k = 0; k < visibleCellsTotalCount; ++k) {
    // A pooled cell destroyed meanwhile leaves its slot empty.
    while (!localCellsPool.empty() && !localCellsPool.front()) localCellsPool.pop_front();
    if (localCellsPool.empty()) continue;
    cellsInUse.splice(cellsInUse.end(), localCellsPool, localCellsPool.begin());
    Cell* cell = cellsInUse.back().Get();
    PlaceCell(cell, k);
    // Activated before GiveData, because the cell's Init hides it again when it gets no item and
    // deactivateIfNull is set.
    cell->GetGameObject()->SetActive(true);
    GiveData(cell, k);
    if (k < DataCount()) OnCellFilled(cell, k);
  }
  AfterFill();
}

template <class Self, class Cell>
int ScrollableAreaBase<Self, Cell>::DataCount() const {
  return allCellsData ? static_cast<int>(allCellsData->size()) : 0;
}

template <class Self, class Cell>
int ScrollableAreaBase<Self, Cell>::Lines() const {
  // A partly filled last line counts: 7 entries in 3 columns give 3 lines, where integer division
  // would give 2.
  return static_cast<int>(
      std::ceil(static_cast<double>(DataCount()) / static_cast<double>(NUMBER_OF_COLUMNS)));
}

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::PlaceCell(Cell* cell, int index) const {
  int col = index % NUMBER_OF_COLUMNS;
  int line = index / NUMBER_OF_COLUMNS;
  glm::vec3 offset;
  if (horizontal()) {
    offset = glm::vec3(cellWidth * static_cast<float>(line), -cellHeight * static_cast<float>(col), 0.0f);
  } else if (Reverse) {
    offset = glm::vec3(cellWidth * static_cast<float>(col), cellHeight * static_cast<float>(line), 0.0f);
  } else {
    offset = glm::vec3(cellWidth * static_cast<float>(col), -cellHeight * static_cast<float>(line), 0.0f);
  }
  cell->GetTransform()->SetLocalPosition(firstCellPostion + offset);
}

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::GiveData(Cell* cell, int index) {
  // The item stays empty for an index past the data, or a negative one, which Update produces for
  // short lists. ConfigureCellData still runs then, so an override must accept an empty
  // dataObject.
  std::any item;
  if (index >= 0 && index < DataCount()) item = (*allCellsData)[static_cast<std::size_t>(index)];
  cell->Init(self(), item, index, 0.0f, 0.0f, nullptr);
  cell->ConfigureCellData();
}

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::Update() {
  if (!allCellsData || !content) return;
  previousInitialIndex = initialIndex;
  glm::vec3 p = content->GetLocalPosition();
  int a = 0;
  // Whole lines scrolled since the zero point: content moved 250 to the left with cells 100 wide
  // gives 2. In the plain vertical case floor turns a pull past the start into -1, which is
  // clamped below.
  if (horizontal()) {
    a = -static_cast<int>(std::trunc((p.x - initpostion) / cellWidth));
  } else if (Reverse) {
    a = -static_cast<int>(std::trunc((p.y - initpostion) / cellHeight));
  } else {
    a = static_cast<int>(std::floor((p.y - initpostion) / cellHeight));
  }
  int limit = Lines() - visibleCellsRowCount;
  int m = a > 0 ? a : 0;
  if (a < 0 || m >= limit) {
    initialIndex = m < limit ? m : limit - 1;
  } else {
    initialIndex = a;
  }
  if (initialIndex > previousInitialIndex) {
    for (int line = previousInitialIndex + 1; line <= initialIndex; ++line) RefillLine(line, true);
  } else if (initialIndex < previousInitialIndex) {
    for (int line = previousInitialIndex - 1; line >= initialIndex; --line) RefillLine(line, false);
  }
}

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::RefillLine(int line, bool forward) {
  int first = forward ? visibleCellsTotalCount + NUMBER_OF_COLUMNS * (line - 1) : NUMBER_OF_COLUMNS * line;
  for (int j = 0; j < NUMBER_OF_COLUMNS; ++j) {
    // Cells move between the two lists at their ends, without allocation.
    if (forward) {
      if (!cellsInUse.empty()) localCellsPool.splice(localCellsPool.end(), cellsInUse, cellsInUse.begin());
    } else if (!cellsInUse.empty()) {
      localCellsPool.splice(localCellsPool.begin(), cellsInUse, std::prev(cellsInUse.end()));
    }
    if (localCellsPool.empty()) continue;
    if (forward) {
      cellsInUse.splice(cellsInUse.end(), localCellsPool, localCellsPool.begin());
    } else {
      // Each cell goes in front of the one before, so this line ends up in reverse column order in
      // the list. Whole lines move at a time, so lines still do not mix.
      cellsInUse.splice(cellsInUse.begin(), localCellsPool, localCellsPool.begin());
    }
    Cell* cell = forward ? cellsInUse.back().Get() : cellsInUse.front().Get();
    // A destroyed cell keeps its place in the list, so the others still match their lines.
    if (!cell) continue;
    int index = first + j;
    PlaceCell(cell, index);
    GiveData(cell, index);
    if (index >= 0 && index < DataCount()) OnCellRecycled(cell);
  }
}

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::moveNext(bool right) {
  int limit = Lines() - visibleCellsRowCount;
  if (right) {
    initialIndex += 1;
    if (initialIndex >= limit) initialIndex = limit - 1;
  } else {
    initialIndex -= 1;
    if (initialIndex < 0) initialIndex = 0;
  }
}

template <class Self, class Cell>
bool ScrollableAreaBase<Self, Cell>::horizontal() const {
  engine::ScrollRect* scroll = rect.Get();
  // Lets the direction be asked before Init has set rect. Without a ScrollRect the grid counts as
  // vertical.
  if (!scroll) scroll = GetGameObject()->template GetComponent<engine::ScrollRect>();
  return scroll && scroll->horizontal;
}

template <class Self, class Cell>
glm::vec2 ScrollableAreaBase<Self, Cell>::GetContentSize() const {
  return content ? content->GetSizeDelta() : glm::vec2(0.0f);
}

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::SetContentSize(glm::vec2 size) {
  if (content) content->SetSizeDelta(size);
}

template <class Self, class Cell>
glm::vec3 ScrollableAreaBase<Self, Cell>::getContentAnchoredPosition() const {
  if (!content) return glm::vec3(0.0f);
  glm::vec2 p = content->GetAnchoredPosition();
  return glm::vec3(p.x, p.y, 0.0f);
}

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::setContentAnchoredPosition(glm::vec3 position) {
  if (content) content->SetAnchoredPosition(glm::vec2(position.x, position.y));
}

template <class Self, class Cell>
glm::vec3 ScrollableAreaBase<Self, Cell>::getContentLocalPostion() const {
  return content ? content->GetLocalPosition() : glm::vec3(0.0f);
}

template <class Self, class Cell>
void ScrollableAreaBase<Self, Cell>::setContentLocalPostion(glm::vec3 position) {
  if (content) content->SetLocalPosition(position);
}

template <class Self, class Cell>
glm::vec3 ScrollableAreaBase<Self, Cell>::FirstCellPosition() const {
  // The offset shrinks or grows with the cells: (40, -30) at scale 0.5 starts the grid at (20,
  // -15).
  return glm::vec3(cellOffset.x, cellOffset.y, 0.0f) * adaptationScale;
}

template <class Controller, class Self>
void ScrollableCellBase<Controller, Self>::Init(Controller* owner, const std::any& data, int index,
                                                float height, float width, Self* parent) {
  controller = owner;
  dataObject = data;
  dataIndex = index;
  cellHeight = height;
  cellWidth = width;
  parentCell = parent;
  // With deactivateIfNull off, the active state stays as the caller left it.
  if (deactivateIfNull) GetGameObject()->SetActive(data.has_value());
}
