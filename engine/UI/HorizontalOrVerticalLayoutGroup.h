#pragma once
// A row or a column of children with spacing, and flags for whether the group sets their
// sizes (control) and shares out spare room (force expand).
#include "engine/UI/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

  template <class V>
  void Visit(V& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
    v("spacing", spacing);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
  }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  LinearLayoutSettings Settings() const;
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);

 private:
  bool vertical_;
};

}  // namespace engine
