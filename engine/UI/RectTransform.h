#pragma once
// The transform of UI objects: a rectangle placed relative to its parent's rect by anchors (a
// point or a stretch, as fractions of the parent rect), a pivot (fraction of its own rect),
// an anchored position (pivot relative to the anchor reference point) and a size delta (size
// minus the anchored span). Its local position is derived from these and its parent's rect;
// moving it through the plain Transform interface is read back into the anchored position.
// On a screen-overlay canvas one world unit is one screen pixel.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Edge { Left, Right, Top, Bottom };
  enum class Axis { Horizontal, Vertical };

  RectTransform();
  ~RectTransform() override;

  // The transform as a rect transform, or null when it is a plain one (or null).
  static RectTransform* Of(Transform* t) {
    return t && t->EngineState().isRectTransform ? static_cast<RectTransform*>(t) : nullptr;
  }
  static const RectTransform* Of(const Transform* t) {
    return t && t->EngineState().isRectTransform ? static_cast<const RectTransform*>(t) : nullptr;
  }

  glm::vec2 GetAnchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 v);
  glm::vec2 GetAnchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 v);
  // Keeps the anchored position (the rect moves when the anchors span an area).
  glm::vec2 GetPivot() const { return pivot_; }
  void SetPivot(glm::vec2 v);
  glm::vec2 GetAnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 v);
  glm::vec3 GetAnchoredPosition3D() const;
  void SetAnchoredPosition3D(glm::vec3 v);
  glm::vec2 GetSizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v);
  // Lower left and upper right corners relative to the lower left and upper right anchors.
  glm::vec2 GetOffsetMin() const;
  void SetOffsetMin(glm::vec2 v);
  glm::vec2 GetOffsetMax() const;
  void SetOffsetMax(glm::vec2 v);

  // The rect in local space (relative to the pivot).
  Rect GetRect() const;
  // Corners in local space: lower left, upper left, upper right, lower right.
  std::array<glm::vec3, 4> GetLocalCorners() const;
  // The same corners in world space.
  std::array<glm::vec3, 4> GetWorldCorners() const;

  // Anchors to one parent edge and places the rect `inset` from it with `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Sets the size along one axis keeping the current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The parent's rect when the parent is a rect transform, else an empty rect at the origin.
  Rect GetParentRect() const;
  // Brings the local position in line with the anchored position and the parent's rect, and
  // the same for every rect transform below (after edits that bypassed the setters).
  void ForceUpdateRectTransforms();

  template <class V>
  void Visit(V& v) {
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta_);
    v("pivot", pivot_);
  }

  // Pure layout maths on plain values, used above and by the layout code.
  static glm::vec2 SizeFor(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta, glm::vec2 parentSize);
  static glm::vec2 AnchorReference(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, const Rect& parent);

 private:
  // Reads back moves made through the Transform interface, and re-derives the local position
  // when the parent or its rect changed.
  void Sync() const { Sync(GetParentRect()); }
  void Sync(const Rect& parentRect) const;
  // Runs `change` with the subtree kept consistent: children keep their anchored positions.
  template <class F>
  void Change(F&& change);
  // The subtree walks hand each child its parent's rect, worked out once per parent.
  void SyncSubtree(const Rect& parentRect) const;
  void RelayoutSubtree(const Rect& parentRect);
  void WriteLocal() { WriteLocal(GetParentRect()); }
  void WriteLocal(const Rect& parentRect);
  // The rect inside the given parent rect; a root works its own out (a canvas sizes it first).
  Rect RectWithin(const Rect& parentRect) const;
  Rect RectFor(const Rect& parentRect) const;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  mutable glm::vec2 anchoredPosition_{0.0f, 0.0f};
  // What the local position was last derived from.
  mutable glm::vec2 lastLocal_{0.0f};
  mutable const Transform* lastParent_ = nullptr;
  mutable Rect lastParentRect_{};
  mutable bool synced_ = false;
};

}  // namespace engine
