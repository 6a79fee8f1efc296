/*
 * Holds an object's local pose and its place in the object tree. World values are not stored: they
 * are computed by walking up the parents, and the world setters convert into the parent's space
 * before storing. An attached object is owned by its parent's child list or its scene's root list,
 * so SetParent moves the owning pointer from one list to the other, then restores the world pose
 * if asked, refreshes the active flags and finally runs the lifecycle callbacks.
 */
#include "engine/Core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/TreeChanges.h"

namespace engine {

Transform::Transform() { EngineState().isTransform = true; }

Transform::~Transform() {
  // Children go newest first, like components.
  if (!children_.empty()) detail::NoteTreeChange();
  while (!children_.empty()) children_.pop_back();
}

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  poseChanged_ = true;
}
void Transform::SetLocalRotation(const glm::quat& q) {
  // Kept at unit length, because GetWorldToLocalMatrix uses the conjugate as the inverse, which
  // holds only for unit quaternions.
  localRotation_ = glm::normalize(q);
  poseChanged_ = true;
}
glm::vec3 Transform::GetLocalEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = math::Euler(degrees);
  poseChanged_ = true;
}
void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  poseChanged_ = true;
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
  glm::mat4 local = math::TRS(localPosition_, localRotation_, localScale_);
  // The local pose applies to a point first, then each ancestor's outward, so the cost grows with
  // the depth in the tree.
  return parent_ ? parent_->GetLocalToWorldMatrix() * local : local;
}

namespace {

// 1 / s, or 0 for a scale of (nearly) nothing.
float InverseScale(float s) { return std::fabs(s) < 1e-12f ? 0.0f : 1.0f / s; }

}  // namespace

// A transform flattened on an axis (a UI object scaled to 0 in depth) has no true inverse: the
// flat axis maps to 0 and the others keep their inverse, so points on its plane still map back.
glm::mat4 Transform::GetWorldToLocalMatrix() const {
  glm::mat4 world = GetLocalToWorldMatrix();
  float det = glm::determinant(world);
  // The finite check also sends a NaN or overflowed determinant to the stepwise path below.
  if (det != 0.0f && std::isfinite(det)) return glm::inverse(world);
  // Undo the local pose step by step: position, then rotation, then scale.
  glm::mat4 unscale(1.0f);
  // A scale of (2, 4, 0) gives the factors 0.5, 0.25 and 0.
  unscale[0][0] = InverseScale(localScale_.x);
  unscale[1][1] = InverseScale(localScale_.y);
  unscale[2][2] = InverseScale(localScale_.z);
  glm::mat4 unmove(1.0f);
  unmove[3] = glm::vec4(-localPosition_, 1.0f);
  // Read from right to left: the move is undone first, the scale last.
  glm::mat4 local = unscale * glm::mat4_cast(glm::conjugate(localRotation_)) * unmove;
  // The inverse of parent * local is the local inverse times the parent's, so the order flips. The
  // parent chooses its own path and may still have a true inverse.
  return parent_ ? local * parent_->GetWorldToLocalMatrix() : local;
}

glm::vec3 Transform::GetPosition() const {
  // The local position is given in the parent's space, so this object's own rotation and scale
  // play no part.
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  poseChanged_ = true;
}

glm::quat Transform::GetRotation() const {
  return parent_ ? glm::normalize(parent_->GetRotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent * local, so the local one is the parent's inverse times the wanted
  // rotation.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->GetRotation()) * q) : glm::normalize(q);
  poseChanged_ = true;
}

glm::vec3 Transform::GetEulerAngles() const { return math::EulerAngles(GetRotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(math::Euler(degrees)); }

glm::vec3 Transform::GetLossyScale() const {
  // A plain product per axis that ignores rotation. A child turned 90 degrees about z under a
  // parent scaled (2, 1, 1) still reports (2, 1, 1), although it is its y axis that is stretched.
  return parent_ ? parent_->GetLossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(glm::vec3 p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::GetForward() const { return GetRotation() * math::FORWARD; }
void Transform::SetForward(glm::vec3 f) { SetRotation(math::LookRotation(f, math::UP)); }
glm::vec3 Transform::GetRight() const { return GetRotation() * math::RIGHT; }
// Built from the fixed right axis alone, so any earlier roll around the new direction is lost.
void Transform::SetRight(glm::vec3 r) { SetRotation(math::FromToRotation(math::RIGHT, r)); }
glm::vec3 Transform::GetUp() const { return GetRotation() * math::UP; }
void Transform::SetUp(glm::vec3 u) { SetRotation(math::FromToRotation(math::UP, u)); }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
  // The fourth component 1 lets the translation act; the vector versions below pass 0 to leave it
  // out.
  return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(p, 1));
}
// Directions are only rotated and keep their length, while TransformVector applies the scale too.
glm::vec3 Transform::TransformDirection(glm::vec3 d) const { return GetRotation() * d; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const { return glm::inverse(GetRotation()) * d; }
glm::vec3 Transform::TransformVector(glm::vec3 v) const {
  return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(v, 0));
}
glm::vec3 Transform::InverseTransformVector(glm::vec3 v) const {
  return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(v, 0));
}

void Transform::Translate(glm::vec3 delta, Space relativeTo) {
  // A Self move follows the object's axes but not its scale: a delta of (0, 0, 1) on an object
  // scaled by 2 still moves it 1 world unit.
  SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space relativeTo) {
  glm::quat q = math::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * GetRotation());
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
  } else {
    SetRotation(math::AngleAxis(degrees, axis) * GetRotation());
  }
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  glm::quat q = math::AngleAxis(degrees, axis);
  // The offset from the pivot is rotated and added back: around the origin, 180 degrees about y
  // takes (1, 0, 0) to (-1, 0, 0). The second call turns the object by the same amount.
  SetPosition(point + q * (GetPosition() - point));
  SetRotation(q * GetRotation());
}

void Transform::LookAt(glm::vec3 worldPosition, glm::vec3 worldUp) {
  glm::vec3 d = worldPosition - GetPosition();
  // Too close to the target there is no usable direction, so the rotation stays as it was.
  if (glm::length(d) < 1e-9f) return;
  SetRotation(math::LookRotation(d, worldUp));
}

Transform* Transform::GetRoot() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)]->GetTransform();
}

// Follows the path one name at a time, taking the first child of that name not yet destroyed. It
// does not back up: with two children named A, "A/B" is sought only under the first. Empty parts
// are skipped, so "/A//B/" equals "A/B", and a path without any name gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (const auto& child : cur->children_) {
      if (!child->IsDestroyed() && child->GetName() == name) {
        next = child->GetTransform();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

namespace {
// The list that owns the object: its parent's children or its scene's roots; null when it
// is a detached root held by the caller.
std::vector<std::unique_ptr<GameObject>>* OwnerList(const Transform& t) {
  if (Transform* p = t.GetParent()) return &p->ChildSlots();
  if (Scene* s = t.GetGameObject()->SceneOfRoot()) return &s->RootSlots();
  return nullptr;
}

// Returns list.size() when the object is not in the list.
std::size_t IndexIn(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject* g) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == g) return i;
  }
  return list.size();
}

// Rewrites the whole subtree, since one inactive ancestor makes every object below it inactive.
void UpdateFlags(GameObject& g, bool parentActive) {
  bool active = parentActive && g.GetActiveSelf();
  g.SetActiveInHierarchyFlag(active);
  for (int i = 0, n = g.ChildObjectCount(); i < n; ++i) UpdateFlags(*g.ChildObject(i), active);
}
}  // namespace

int Transform::GetSiblingIndex() const {
  auto* list = OwnerList(*this);
  if (!list) return 0;
  return static_cast<int>(IndexIn(*list, GetGameObject()));
}

void Transform::SetSiblingIndex(int index) {
  auto* list = OwnerList(*this);
  if (!list || list->empty()) return;
  std::size_t from = IndexIn(*list, GetGameObject());
  if (from == list->size()) return;
  detail::NoteTreeChange();
  // The index is the final position, counted after the removal: moving A to 2 in A, B, C, D gives
  // B, C, A, D. Out-of-range values go to the nearest end.
  std::size_t to = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list->size()) - 1));
  // Holds the object while it is in no list; erasing a slot that still owned it would destroy it.
  auto item = std::move((*list)[from]);
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
}

void Transform::SetAsLastSibling() {
  auto* list = OwnerList(*this);
  if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

bool Transform::IsChildOf(const Transform* parent) const {
  // Starts at this transform, so it counts as a child of itself. SetParent relies on that to
  // refuse an object as its own parent.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == parent) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A detached root has no parent either, so SetParent(null) on it ends here without an error.
  if (parent == parent_) return;
  GameObject* self = GetGameObject();
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot make '" + self->GetName() + "' a child of itself or of its own descendant");
    return;
  }
  auto* owner = OwnerList(*this);
  if (!owner) {
    Log::Error("SetParent of detached root '" + self->GetName() +
               "': attach it with AddChild or Scene::AddRoot");
    return;
  }
  // Read while the object is still attached; it serves below as the target for a null parent and
  // as the liveness before the move.
  Scene* scene = self->GetScene();
  if (!parent && !scene) {
    Log::Error("SetParent(null) of '" + self->GetName() + "' outside any scene");
    return;
  }
  detail::NoteTreeChange();
  const bool wasLive = scene != nullptr;
  const bool wasActive = self->GetActiveInHierarchy();
  // Must be read before parent_ changes, because these values are computed through the old
  // parents.
  glm::vec3 worldPos = GetPosition(), worldScale = GetLossyScale();
  glm::quat worldRot = GetRotation();

  std::size_t at = IndexIn(*owner, self);
  std::unique_ptr<GameObject> held = std::move((*owner)[at]);
  owner->erase(owner->begin() + static_cast<std::ptrdiff_t>(at));
  self->SetSceneOfRoot(nullptr);
  poseChanged_ = true;
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(held));
  } else {
    // AddRoot refuses an object that still has a parent or a scene, so both links are cleared
    // before the call.
    parent_ = nullptr;
    scene->AddRoot(std::move(held));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // A world scale of 6 under a parent scale of 2 needs a local scale of 3. On an axis where the
    // parent's scale is 0 the division is skipped and the world value is stored as it is.
    glm::vec3 ps = parent_ ? parent_->GetLossyScale() : glm::vec3(1);
    localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                            ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                            ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
  }
  UpdateFlags(*self, parent_ ? parent_->GetGameObject()->GetActiveInHierarchy() : true);
  const bool isLive = self->IsLive();
  const bool isActive = self->GetActiveInHierarchy();
  // A destroyed object is still moved but gets no activation callbacks.
  if (self->IsDestroyed()) return;
  // Comes last, so callbacks see the final tree, pose and flags. Only a change of state counts:
  // moving an active object in a scene under an inactive parent deactivates it, while a move
  // between two active parents of live scenes calls neither.
  if (wasLive && wasActive && !(isLive && isActive))
    Lifecycle::Deactivate(*self);
  else if (isLive && isActive && !(wasLive && wasActive))
    Lifecycle::Activate(*self);
}

// Takes ownership in any case: a refused child is destroyed when the parameter goes out of scope.
// Unlike SetParent it runs no lifecycle step, only the flags are refreshed.
GameObject* Transform::AddChild(std::unique_ptr<GameObject> child, bool worldPositionStays) {
  if (!child) return nullptr;
  Transform* ct = child->GetTransform();
  if (ct->parent_ || child->SceneOfRoot()) {
    Log::Error("AddChild of '" + child->GetName() + "', which is already attached");
    return nullptr;
  }
  detail::NoteTreeChange();
  GameObject* g = child.get();
  // Without a parent the local pose is also the world pose, so these are the values to restore.
  glm::vec3 pos = ct->localPosition_, scale = ct->localScale_;
  glm::quat rot = ct->localRotation_;
  ct->parent_ = this;
  ct->poseChanged_ = true;
  children_.push_back(std::move(child));
  if (worldPositionStays) {
    ct->SetPosition(pos);
    ct->SetRotation(rot);
    glm::vec3 ps = GetLossyScale();
    ct->localScale_ = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                ps.z != 0 ? scale.z / ps.z : scale.z);
  }
  UpdateFlags(*g, GetGameObject()->GetActiveInHierarchy());
  return g;
}

void Transform::DetachChildren() {
  while (!children_.empty()) {
    // Taken from the back, so children A, B, C join the scene's roots as C, B, A.
    Transform* t = children_.back()->GetTransform();
    // SetParent returns nothing, so an unchanged count is the sign that it refused; going on would
    // loop forever.
    std::size_t before = children_.size();
    t->SetParent(nullptr, true);
    if (children_.size() == before) break;  // refused (outside any scene)
  }
}

// Takes the pose, the parent link and the children of another transform. The list that owns the
// object itself is left alone.
void Transform::TakeOver(Transform& old) {
  detail::NoteTreeChange();
  localPosition_ = old.localPosition_;
  localRotation_ = old.localRotation_;
  localScale_ = old.localScale_;
  parent_ = old.parent_;
  poseChanged_ = true;
  children_ = std::move(old.children_);
  old.children_.clear();
  // The moved children still point at the old transform; deeper descendants point at their own
  // parents and need no change.
  for (auto& c : children_) c->GetTransform()->SetParentPointer(this);
}

}  // namespace engine
