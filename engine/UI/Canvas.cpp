/*
 * Keeps the list of enabled canvases, finds the root canvas of a tree and fits root canvases to
 * the screen. Look caches the root and the scaler against the tree-change counter, and the scale,
 * camera and overlay queries build on it. ApplyScreenLayout takes the scale factor, the screen
 * size and the event camera and writes size, pose and scale into the canvas's own rect transform.
 * Registering, unregistering and tree edits move the counter, which makes the next query search
 * again.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/TreeChanges.h"
#include "engine/Input/Screen.h"
#include "engine/UI/CanvasCameraBridge.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> r;
  return r;
}
}  // namespace

const std::vector<Canvas*>& Canvas::ActiveCanvases() { return Registry(); }

void Canvas::OnEnable() {
  auto& r = Registry();
  // The list of canvases is part of what the event system keeps until the trees change.
  if (std::find(r.begin(), r.end(), this) == r.end()) {
    r.push_back(this);
    detail::NoteTreeChange();
  }
  ApplyScreenLayout();
}

void Canvas::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  detail::NoteTreeChange();
}

// The climb does not stop at the first enabled canvas: each one found higher up overwrites the
// last, so the topmost wins. With enabled canvases A above B above this one, root becomes B and
// then A. A disabled canvas is passed over.
const Canvas::Found& Canvas::Look() const {
  const std::uint64_t changes = detail::TreeChanges();
  if (found_.at == changes) return found_;
  found_.root = const_cast<Canvas*>(this);
  GameObject* go = GetGameObject();
  for (GameObject* p = go ? go->ParentObject() : nullptr; p; p = p->ParentObject()) {
    if (auto* c = p->GetComponent<Canvas>(); c && c->GetEnabled()) found_.root = c;
  }
  found_.scaler = GetComponent<CanvasScaler>();
  found_.at = changes;
  return found_;
}

// The scaler counts only on a root canvas that is not in world space; otherwise the stored factor
// is returned.
float Canvas::GetScaleFactor() const {
  if (IsRootCanvas() && renderMode != RenderMode::WorldSpace) {
    if (auto* scaler = Look().scaler; scaler && scaler->GetEnabled()) {
      return scaler->ComputeScaleFactor(Screen::GetSize(), Screen::GetDpi());
    }
  }
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float f) {
  // Zero and negative factors are ignored and the old one stays.
  if (f > 0.0f) scaleFactor_ = f;
  ApplyScreenLayout();
}

bool Canvas::IsRootCanvas() const { return Look().root == this; }

Canvas* Canvas::GetRootCanvas() const { return Look().root; }

const Canvas* Canvas::GetSortingCanvas() const {
  if (overrideSorting) return this;
  GameObject* go = GetGameObject();
  for (GameObject* p = go ? go->ParentObject() : nullptr; p; p = p->ParentObject()) {
    if (auto* c = p->GetComponent<Canvas>(); c && c->GetEnabled()) {
      // A nested canvas that neither overrides sorting nor is the root is climbed past, so the
      // search ends at the nearest one that settles the order.
      if (c->overrideSorting || c->IsRootCanvas()) return c;
    }
  }
  return this;
}

RectTransform* Canvas::GetRectTransform() const {
  return RectTransform::Of(GetTransform());
}

Component* Canvas::GetEventCamera() const {
  const Canvas* root = GetRootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  Component* cam = root->worldCamera.Get();
  if (!cam && root->renderMode == RenderMode::WorldSpace && CanvasCameraBridge::mainCamera) {
    cam = CanvasCameraBridge::mainCamera();
  }
  // Without the ray function a camera counts as missing, so a caller that gets a camera here may
  // call screenPointToRay without testing it.
  if (cam && !CanvasCameraBridge::screenPointToRay) return nullptr;
  return cam;
}

bool Canvas::IsOverlay() const {
  const Canvas* root = GetRootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return true;
  if (root->renderMode == RenderMode::ScreenSpaceCamera) return root->GetEventCamera() == nullptr;
  return false;
}

void Canvas::ApplyScreenLayout() {
  // The layout below reads and writes the rect it is laying out, and reading a root rect can call
  // back into here; applying_ stops that recursion.
  if (applying_ || renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  applying_ = true;
  float sf = GetScaleFactor();
  if (sf <= 0.0f) sf = 1.0f;
  glm::vec2 screen = Screen::GetSize();
  // With both anchors on one point the size delta is the size itself. A 1920x1080 screen at factor
  // 2 gives a 960x540 rect, which the local scale of 2 set below for an overlay brings back to
  // 1920x1080.
  rt->SetAnchorMin(glm::vec2(0.0f));
  rt->SetAnchorMax(glm::vec2(0.0f));
  rt->SetPivot(glm::vec2(0.5f));
  rt->SetSizeDelta(screen / sf);
  Component* cam = GetEventCamera();
  std::optional<UiRay> centre, right;
  if (cam && renderMode == RenderMode::ScreenSpaceCamera) {
    // Rays through the screen centre and the middle of its right edge; the distance between them
    // at the canvas plane is half the visible width.
    centre = CanvasCameraBridge::screenPointToRay(cam, screen * 0.5f);
    right = CanvasCameraBridge::screenPointToRay(cam, glm::vec2(screen.x, screen.y * 0.5f));
  }
  Transform* camT = cam ? cam->GetTransform() : nullptr;
  if (centre && right && camT) {
    // In front of the camera at planeDistance, filling its view.
    // planeDistance is measured from the camera along its forward axis (rays may start at the
    // near plane).
    glm::vec3 fwd = camT->GetForward();
    glm::vec3 eye = camT->GetPosition();
    float dc = glm::dot(centre->direction, fwd);
    float dr = glm::dot(right->direction, fwd);
    // A ray running almost parallel to the plane would divide by nearly zero, so the pose is then
    // left as it was.
    if (std::fabs(dc) > 1e-6f && std::fabs(dr) > 1e-6f) {
      auto atDepth = [&](const UiRay& ray, float d) {
        // Length along the ray at which its depth from the eye equals planeDistance. A ray
        // starting 0.3 in front of the eye and pointing straight ahead needs 99.7 for a distance
        // of 100.
        return ray.origin + ray.direction * ((planeDistance - glm::dot(ray.origin - eye, fwd)) / d);
      };
      glm::vec3 c = atDepth(*centre, dc);
      glm::vec3 r = atDepth(*right, dr);
      float worldWidth = 2.0f * glm::distance(c, r);
      // World units per canvas unit: a visible width of 50 over a rect 1000 units wide gives a
      // scale of 0.05.
      float s = worldWidth / (screen.x / sf);
      rt->SetPositionAndRotation(c, camT->GetRotation());
      rt->SetLocalScale(glm::vec3(s));
    }
  } else {
    glm::vec3 p = rt->GetLocalPosition();
    glm::vec3 want(screen * 0.5f, 0.0f);
    if (rt->GetParent() == nullptr) {
      // Values are written only when they differ, so repeated calls leave a settled transform
      // untouched.
      if (p != want || rt->GetLocalRotation() != glm::quat(1, 0, 0, 0)) {
        rt->SetLocalRotation(glm::quat(1, 0, 0, 0));
        rt->SetAnchoredPosition3D(want);
      }
    } else if (rt->GetPosition() != want || rt->GetRotation() != glm::quat(1, 0, 0, 0)) {
      // A screen canvas under a plain object still covers the screen: its parent's pose does
      // not move it.
      rt->SetPositionAndRotation(want, glm::quat(1, 0, 0, 0));
    }
    if (rt->GetLocalScale() != glm::vec3(sf)) rt->SetLocalScale(glm::vec3(sf));
  }
  applying_ = false;
}

void Canvas::ForceUpdateCanvases() {
  // Iterates a copy, because a canvas enabled or disabled during the layouts edits the registry.
  std::vector<Canvas*> canvases = Registry();
  for (Canvas* c : canvases) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    c->ApplyScreenLayout();
    if (RectTransform* rt = c->GetRectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  }
}

}  // namespace engine
