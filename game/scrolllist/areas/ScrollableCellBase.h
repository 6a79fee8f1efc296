#pragma once
// The shared body of the two grid cell bases: the data item a cell shows, its index and its
// controller. A scene component on each cell of a grid scroll area; page cells derive from the
// concrete bases and draw themselves in ConfigureCellData. Definitions in
// ScrollableAreaBaseImpl.h, instantiated by each twin's .cpp.
#include <any>
#include <utility>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

template <class Controller, class Self>
class ScrollableCellBase : public engine::Component {
 public:
  engine::Ref<Controller> controller;
  // The data item shown; empty for none.
  std::any dataObject;
  int dataIndex = 0;
  float cellHeight = 0.0f;
  float cellWidth = 0.0f;
  // The cell hides while it has no data item.
  bool deactivateIfNull = true;
  engine::Ref<Self> parentCell;

  virtual void Init(Controller* owner, const std::any& data, int index, float height, float width,
                    Self* parent);
  // Draws the cell from `dataObject`; nothing in the base.
  virtual void ConfigureCellData() {}
  void ConfigureCell() { ConfigureCellData(); }

  const std::any& DataObject() const { return dataObject; }
  void DataObject(std::any data) { dataObject = std::move(data); }
  int DataIndex() const { return dataIndex; }

 protected:
  template <class V>
  void VisitCell(V& v) {
    v("deactivateIfNull", deactivateIfNull);
  }
};
