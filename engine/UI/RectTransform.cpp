/*
 * Keeps the local position and the anchored position of a UI object in agreement, in both
 * directions. Sync compares the transform with the snapshot in lastLocal_, lastParent_ and
 * lastParentRect_ to tell an outside move from a changed parent, while WriteLocal derives the
 * position regardless. Setters that alter the size or the reference point go through Change, which
 * syncs the subtree, edits and lays it out again. Setting the anchored position touches only this
 * object, because a moved rect keeps its size and its children's layout.
 */
#include "engine/UI/RectTransform.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"

namespace engine {

// Of tests this flag before its static_cast, so construction has to set it.
RectTransform::RectTransform() { EngineState().isRectTransform = true; }
RectTransform::~RectTransform() = default;

glm::vec2 RectTransform::SizeFor(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                                 glm::vec2 parentSize) {
  // Parent width 800, anchors 0 to 1 and delta -20 give 780; with equal anchors the parent term
  // vanishes and the delta is the size.
  return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

glm::vec2 RectTransform::AnchorReference(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                         const Rect& parent) {
  // The pivot picks the point within the anchor span: anchors 0 and 1 with pivot 0.25 in a parent
  // from -400 to 400 give -400 + 800 * 0.25 = -200.
  glm::vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return parent.position() + parent.size() * anchor;
}

Rect RectTransform::GetParentRect() const {
  auto* p = Of(GetParent());
  return p ? p->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
  // A screen-space canvas root sizes itself to the screen first.
  if (!GetParent()) {
    if (GameObject* go = GetGameObject()) {
      if (auto* canvas = go->GetComponent<Canvas>()) canvas->ApplyScreenLayout();
    }
  }
  return RectFor(GetParentRect());
}

Rect RectTransform::RectFor(const Rect& parentRect) const {
  glm::vec2 size = SizeFor(anchorMin_, anchorMax_, sizeDelta_, parentRect.size());
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Rect RectTransform::RectWithin(const Rect& parentRect) const { return GetParent() ? RectFor(parentRect) : GetRect(); }

void RectTransform::Sync(const Rect& parentRect) const {
  const Transform* parent = GetParent();
  glm::vec2 local(GetLocalPosition());
  glm::vec2 ref = AnchorReference(anchorMin_, anchorMax_, pivot_, parentRect);
  // Before the first sync lastLocal_ is only a default, so a difference from it must not be read
  // as a move.
  if (synced_ && local != lastLocal_) {
    // Moved through the Transform interface: that move defines the anchored position.
    anchoredPosition_ = local - ref;
  } else if (!synced_ || parent != lastParent_ || !(parentRect == lastParentRect_)) {
    glm::vec3 p = GetLocalPosition();
    glm::vec2 want = ref + anchoredPosition_;
    if (want != glm::vec2(p)) {
      // The const_cast is needed because const getters sync too. z is not part of the layout and
      // is kept.
      const_cast<RectTransform*>(this)->Transform::SetLocalPosition(glm::vec3(want, p.z));
    }
    local = want;
  }
  lastLocal_ = local;
  lastParent_ = parent;
  lastParentRect_ = parentRect;
  synced_ = true;
}

void RectTransform::WriteLocal(const Rect& parentRect) {
  glm::vec3 p = GetLocalPosition();
  glm::vec2 want = AnchorReference(anchorMin_, anchorMax_, pivot_, parentRect) + anchoredPosition_;
  if (want != glm::vec2(p)) Transform::SetLocalPosition(glm::vec3(want, p.z));
  lastLocal_ = want;
  lastParent_ = GetParent();
  lastParentRect_ = parentRect;
  synced_ = true;
}

void RectTransform::SyncSubtree(const Rect& parentRect) const {
  Sync(parentRect);
  const int n = GetChildCount();
  if (n == 0) return;
  const Rect own = RectWithin(parentRect);
  for (int i = 0; i < n; ++i) {
    if (auto* c = Of(GetChild(i))) c->SyncSubtree(own);
  }
}

void RectTransform::RelayoutSubtree(const Rect& parentRect) {
  WriteLocal(parentRect);
  const int n = GetChildCount();
  if (n == 0) return;
  const Rect own = RectWithin(parentRect);
  for (int i = 0; i < n; ++i) {
    if (auto* c = Of(GetChild(i))) c->RelayoutSubtree(own);
  }
}

template <class F>
void RectTransform::Change(F&& change) {
  // Outside moves still pending must be read against the old values; RelayoutSubtree overwrites
  // local positions and would lose them.
  SyncSubtree(GetParentRect());
  change();
  RelayoutSubtree(GetParentRect());
}

void RectTransform::ForceUpdateRectTransforms() {
  SyncSubtree(GetParentRect());
  // Sync alone would miss an anchor or pivot that was edited directly, since its snapshot doesn't
  // hold them.
  RelayoutSubtree(GetParentRect());
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  if (v == anchorMin_) return;
  Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  if (v == anchorMax_) return;
  Change([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(glm::vec2 v) {
  if (v == pivot_) return;
  Change([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  if (v == sizeDelta_) return;
  Change([&] { sizeDelta_ = v; });
}

glm::vec2 RectTransform::GetAnchoredPosition() const {
  Sync();
  return anchoredPosition_;
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  // Without this, an outside move could leave a stale anchoredPosition_ equal to v, and the early
  // return would skip the write.
  Sync();
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  WriteLocal();
}
glm::vec3 RectTransform::GetAnchoredPosition3D() const {
  Sync();
  return glm::vec3(anchoredPosition_, GetLocalPosition().z);
}
void RectTransform::SetAnchoredPosition3D(glm::vec3 v) {
  Sync();
  anchoredPosition_ = glm::vec2(v);
  glm::vec3 p = GetLocalPosition();
  // This comes before WriteLocal because p holds the old x and y; written afterwards it would undo
  // the new ones.
  if (p.z != v.z) Transform::SetLocalPosition(glm::vec3(p.x, p.y, v.z));
  WriteLocal();
}

glm::vec2 RectTransform::GetOffsetMin() const { return GetAnchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::GetOffsetMax() const {
  return GetAnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}
void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 offset = v - GetOffsetMin();
  Change([&] {
    sizeDelta_ -= offset;
    // With pivot 0.5, size 100 and anchored position 0 the min corner is at -50. Setting it to -30
    // gives offset 20, size 80 and position 10, so the max corner stays at 10 + 40 = 50.
    anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
  });
}
void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 offset = v - GetOffsetMax();
  Change([&] {
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
  });
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  Rect r = GetRect();
  return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f),
          glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  // Every rect transform up the chain must have its local position current.
  for (const Transform* t = this; t; t = t->GetParent()) {
    if (auto* r = Of(t)) r->Sync();
  }
  std::array<glm::vec3, 4> c = GetLocalCorners();
  glm::mat4 m = GetLocalToWorldMatrix();
  for (auto& p : c) p = glm::vec3(m * glm::vec4(p, 1.0f));
  return c;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  Sync();
  Change([&] {
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // At the right edge, inset 10, size 100 and pivot 0.5 give -60, so the rect ends at -60 + 50 =
    // -10, ten units inside.
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = axis == Axis::Horizontal ? 0 : 1;
  glm::vec2 parentSize = GetParentRect().size();
  // Solves SizeFor for the delta: size 300 in a parent 800 wide with anchors 0.25 apart gives 300
  // - 200 = 100.
  Change([&] { sizeDelta_[a] = size - parentSize[a] * (anchorMax_[a] - anchorMin_[a]); });
}

}  // namespace engine
