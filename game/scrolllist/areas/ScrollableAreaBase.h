#pragma once
// The shared body of the two grid scroll areas of the level maps: a pool of one screenful of
// cells plus one spare line, placed on a grid of `NUMBER_OF_COLUMNS` cells per line under the
// scroll view's content, refilled a line at a time as the content scrolls. A scene component
// on the scroll view's object; `Init` builds the pool once, `InitializeWithData` shows a list.
// `Self` is the concrete controller (the cells are told it), `Cell` its cell component. The
// member definitions live in ScrollableAreaBaseImpl.h and are instantiated by each twin's .cpp.
#include <any>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <list>
#include <optional>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace engine {
class CanvasScaler;
class RectTransform;
class ScrollRect;
}  // namespace engine

// The level-cell record of the level maps, built with them; the grid only carries a callback
// taking one for its cells.
class StageWrapperData;

enum class AdapationType : std::int32_t { Default = 0, ModifyColumns = 1, Scale = 2 };

// The grid metrics an adaptation model works on.
struct GridMetrics {
  int columns = 1;
  float cellWidth = 30.0f;
  float cellHeight = 25.0f;
  glm::vec2 cellOffset{0.0f};
  float scale = 1.0f;
};

// Fits the grid to the screen: `viewport` in UI units, `reference` the canvas scaler's
// reference resolution, `screen` in pixels. Nothing when the model needs a reference and has
// none, or the viewport holds no whole cell across the scroll direction.
std::optional<GridMetrics> AdaptGrid(AdapationType type, bool horizontal, bool reverse,
                                     const GridMetrics& configured, glm::vec2 viewport,
                                     std::optional<glm::vec2> reference, glm::vec2 screen);

template <class Self, class Cell>
class ScrollableAreaBase : public engine::Component {
 public:
  using DataList = std::vector<std::any>;

  engine::Ref<Cell> cellPrefab;
  std::int32_t NUMBER_OF_COLUMNS = 1;
  // Vertical lists grow upwards; also picks the horizontal variant of ModifyColumns.
  bool Reverse = false;
  engine::Ref<engine::RectTransform> canvasRec;
  float cellWidth = 30.0f;
  float cellHeight = 25.0f;
  glm::vec2 cellOffset{0.0f};
  AdapationType adapationType = AdapationType::Default;

  engine::Ref<engine::RectTransform> content;
  int visibleCellsTotalCount = 0;
  int visibleCellsRowCount = 0;
  // Free cells, and the placed ones from the leading line to the trailing line.
  std::list<engine::Ref<Cell>> localCellsPool;
  std::list<engine::Ref<Cell>> cellsInUse;
  engine::Ref<engine::ScrollRect> rect;
  // Unset until the first list is shown; the per-frame step waits for it.
  std::optional<DataList> allCellsData;
  int previousInitialIndex = 0;
  int initialIndex = 0;
  // The content's local position on the scroll axis when the first list was shown.
  float initpostion = 0.0f;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  float adaptationScale = 1.0f;
  // Set by the owning view for its cells; the grid never calls it.
  engine::Action<StageWrapperData*> itemworker;
  glm::vec3 firstCellPostion{0.0f};

  // Binds the scroll view and builds the cell pool; each call builds another pool's worth.
  void Init();
  // Shows `list` from its start, taking back every placed cell first.
  virtual void InitializeWithData(const DataList& list);

  // True when lines are columns and the list scrolls sideways.
  bool horizontal() const;
  glm::vec2 GetContentSize() const;
  void SetContentSize(glm::vec2 size);
  glm::vec3 getContentAnchoredPosition() const;
  void setContentAnchoredPosition(glm::vec3 position);
  glm::vec3 getContentLocalPostion() const;
  void setContentLocalPostion(glm::vec3 position);
  // Steps the leading line by one; the cells follow on the next frames.
  void moveNext(bool right);
  glm::vec3 FirstCellPosition() const;

  void Update() override;

 protected:
  template <class V>
  void VisitArea(V& v) {
    v("cellPrefab", cellPrefab);
    v("NUMBER_OF_COLUMNS", NUMBER_OF_COLUMNS);
    v("Reverse", Reverse);
    v("canvasRec", canvasRec);
    v("cellWidth", cellWidth);
    v("cellHeight", cellHeight);
    v("cellOffset", cellOffset);
    v("adapationType", adapationType);
  }

  // Drawing-order hooks: a cell just given data index `index` at a fill, a recycled cell
  // given a valid index, and the end of a fill.
  virtual void OnCellFilled(Cell* cell, int index) {
    (void)cell;
    (void)index;
  }
  virtual void OnCellRecycled(Cell* cell) { (void)cell; }
  virtual void AfterFill() {}

  int DataCount() const;
  // Lines of the data: ceil(count / columns).
  int Lines() const;

 private:
  Self* self() { return static_cast<Self*>(this); }
  void PlaceCell(Cell* cell, int index) const;
  void GiveData(Cell* cell, int index);
  void RefillLine(int line, bool forward);
  void ApplyAdaptation(glm::vec2 viewport);
};
