#pragma once
// Position, rotation and scale of an object relative to its parent, and the hierarchy:
// a transform owns its children's objects, in sibling order. Left-handed, y up, z forward;
// Euler angles in degrees applied z, then x, then y. World values are computed from the
// chain of parents on each call.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // --- local pose ----------------------------------------------------------------------
  glm::vec3 GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p);
  glm::quat GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 GetLocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 GetLocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s);

  // --- world pose ----------------------------------------------------------------------
  glm::vec3 GetPosition() const;
  void SetPosition(glm::vec3 p);
  glm::quat GetRotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 GetEulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  // Product of the scales up the chain (exact without rotated non-uniform parents).
  glm::vec3 GetLossyScale() const;
  void SetPositionAndRotation(glm::vec3 p, const glm::quat& q);

  glm::vec3 GetForward() const;
  void SetForward(glm::vec3 f);  // keeps world up as up
  glm::vec3 GetRight() const;
  void SetRight(glm::vec3 r);
  glm::vec3 GetUp() const;
  void SetUp(glm::vec3 u);

  glm::mat4 GetLocalToWorldMatrix() const;
  glm::mat4 GetWorldToLocalMatrix() const;

  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  // Rotation only.
  glm::vec3 TransformDirection(glm::vec3 d) const;
  glm::vec3 InverseTransformDirection(glm::vec3 d) const;
  // Rotation and scale.
  glm::vec3 TransformVector(glm::vec3 v) const;
  glm::vec3 InverseTransformVector(glm::vec3 v) const;

  void Translate(glm::vec3 delta, Space relativeTo = Space::Self);
  void Rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(glm::vec3 axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  void LookAt(glm::vec3 worldPosition, glm::vec3 worldUp = math::UP);
  void LookAt(const Transform& target, glm::vec3 worldUp = math::UP) {
    LookAt(target.GetPosition(), worldUp);
  }

  // --- hierarchy -----------------------------------------------------------------------
  Transform* GetParent() const { return parent_; }
  // Moves this object under `parent` (null: to the root of its scene) as the last child.
  // worldPositionStays keeps the world pose, else the local pose is kept. Activation
  // callbacks follow from the change of activeInHierarchy. Refused (logged) when the
  // parent is this transform or one of its descendants.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Attaches a detached object (built by a loader) as the last child; no callbacks run,
  // the caller follows up with Lifecycle::Awaken.
  GameObject* AddChild(std::unique_ptr<GameObject> child, bool worldPositionStays = false);
  Transform* GetRoot() const;
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  // Null when out of range.
  Transform* GetChild(int index) const;
  // Child by name, or a path of names "a/b/c" below this transform; inactive ones count.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* parent) const;  // true for itself too
  // Makes every child a root of this object's scene, keeping world poses.
  void DetachChildren();

  // --- engine bookkeeping (not for game code) ------------------------------------------
  std::vector<std::unique_ptr<GameObject>>& ChildSlots() { return children_; }
  void SetParentPointer(Transform* p) {
    parent_ = p;
    poseChanged_ = true;
  }
  // Set by every change of the local pose or the parent (and of the object's layer), so that
  // the physics sync can pass over colliders whose chain of transforms did not change. Only
  // the physics sync clears it.
  bool PoseChanged() const { return poseChanged_; }
  void NotePoseChange() { poseChanged_ = true; }
  void ClearPoseChanged() { poseChanged_ = false; }
  // Copies pose, parent and children from the transform this one replaces.
  void TakeOver(Transform& old);

 private:
  glm::vec3 localPosition_{0, 0, 0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  bool poseChanged_ = true;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
