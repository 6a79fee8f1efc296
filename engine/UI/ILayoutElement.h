#pragma once
// The layout interfaces. An element reports the sizes it wants (min, preferred, flexible per
// axis; a negative value means "no opinion"); a controller sets rect sizes and positions. The
// layout pass (LayoutRebuilder) computes element sizes bottom-up and applies controllers
// top-down, horizontal before vertical. Self controllers size their own rect; groups place
// their children. A component implementing one returns itself from Component::AsLayoutElement
// or AsLayoutController (and a self controller says so in IsLayoutSelfController): the pass
// asks those rather than casting.
namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float GetMinWidth() const { return -1.0f; }
  virtual float GetPreferredWidth() const { return -1.0f; }
  virtual float GetFlexibleWidth() const { return -1.0f; }
  virtual float GetMinHeight() const { return -1.0f; }
  virtual float GetPreferredHeight() const { return -1.0f; }
  virtual float GetFlexibleHeight() const { return -1.0f; }
  virtual int GetLayoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Controls its own rect (runs before the groups on the same object).
class ILayoutSelfController : public ILayoutController {};
// Controls its children's rects.
class ILayoutGroup : public ILayoutController {};

}  // namespace engine
