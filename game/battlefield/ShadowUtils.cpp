/*
 * Fits an orthographic light camera around a volume, given either as another camera's view or as a
 * box. Both overloads move the light to the middle of the volume, store its eight corners in light
 * space in the list from _vList(), and call Fit, which reads that list. The light's rotation is
 * not changed, so the caller chooses the direction beforehand.
 */
#include "game/battlefield/ShadowUtils.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/Core/Transform.h"

namespace Assets::Script::Utils {

namespace {

// A flat volume (all corners on the camera's axis) would give an aspect of 0 / 0: the
// projection then keeps a square aspect.
constexpr float kMinHalfHeight = 1e-6f;

// The fourth component of 1 makes the matrix apply its translation too. Clearing first keeps
// corners of an earlier fit out of the new one.
void StoreLocal(std::vector<glm::vec4>& list, const glm::mat4& worldToLocal, const glm::vec3* corners) {
  list.clear();
  for (int i = 0; i < 8; ++i) list.push_back(worldToLocal * glm::vec4(corners[i], 1.0f));
}

}  // namespace

void ShadowUtils::SetLightCamera(engine::Camera* mainCamera, engine::Camera* lightCamera) {
  if (!mainCamera || !lightCamera) return;
  // Half the field of view in radians: 60 degrees gives about 0.524, whose tangent is about 0.577.
  const float h = mainCamera->fieldOfView / 180.0f * 3.1415927f * 0.5f;
  const float t = std::tan(h);
  const float a = mainCamera->GetAspect();
  const float n = mainCamera->nearClipPlane;
  const float f = mainCamera->farClipPlane;
  const glm::mat4 toWorld = mainCamera->GetTransform()->GetLocalToWorldMatrix();
  glm::vec3 corners[8];
  int k = 0;
  // At depth d the view reaches t * d up and a * t * d sideways. With 90 degrees, aspect 2 and d =
  // 10, the corners lie at x = ±20 and y = ±10. The near four come first, which the averaging
  // below relies on.
  for (const float d : {n, f}) {
    corners[k++] = glm::vec3(-a * t * d, t * d, d);
    corners[k++] = glm::vec3(a * t * d, t * d, d);
    corners[k++] = glm::vec3(-a * t * d, -t * d, d);
    corners[k++] = glm::vec3(a * t * d, -t * d, d);
  }
  glm::vec3 nearCentre(0.0f), farCentre(0.0f);
  for (int i = 0; i < 8; ++i) {
    corners[i] = glm::vec3(toWorld * glm::vec4(corners[i], 1.0f));
    (i < 4 ? nearCentre : farCentre) += corners[i] * 0.25f;
  }
  engine::Transform* light = lightCamera->GetTransform();
  light->SetPosition((nearCentre + farCentre) * 0.5f);
  StoreLocal(_vList(), light->GetWorldToLocalMatrix(), corners);
  Fit(lightCamera);
}

void ShadowUtils::SetLightCamera(const engine::Bounds& b, engine::Camera* lightCamera) {
  if (!lightCamera) return;
  engine::Transform* light = lightCamera->GetTransform();
  // The light has to move before its matrix is read, or the corners would be relative to its old
  // place.
  light->SetPosition(b.center);
  const glm::vec3 mn = b.GetMin(), mx = b.GetMax();
  const glm::vec3 corners[8] = {{mx.x, mx.y, mx.z}, {mx.x, mn.y, mx.z}, {mx.x, mx.y, mn.z}, {mn.x, mx.y, mx.z},
                                {mn.x, mn.y, mn.z}, {mn.x, mx.y, mn.z}, {mn.x, mn.y, mx.z}, {mx.x, mn.y, mn.z}};
  StoreLocal(_vList(), light->GetWorldToLocalMatrix(), corners);
  Fit(lightCamera);
}

void ShadowUtils::Fit(engine::Camera* lightCamera) {
  float maxX = -3.4028235e38f, maxY = -3.4028235e38f, maxZ = -3.4028235e38f, minZ = 3.4028235e38f;
  for (const glm::vec4& v : _vList()) {
    // The view is symmetric about the camera's axis, so the corner farthest to either side sets
    // the half width and half height.
    maxX = std::max(maxX, std::abs(v.x));
    maxY = std::max(maxY, std::abs(v.y));
    maxZ = std::max(maxZ, v.z);
    minZ = std::min(minZ, v.z);
  }
  engine::Transform* light = lightCamera->GetTransform();
  // Corners behind the camera would be cut off, so it backs away along its own axis, which leaves
  // x and y valid. Depths from -3 to 3 move it back by 3 and give a far plane of 6.
  if (minZ < 0.0f) {
    light->SetPosition(light->GetPosition() - glm::normalize(light->GetForward()) * std::abs(minZ));
    maxZ -= minZ;
  }
  lightCamera->orthographic = true;
  lightCamera->SetAspect(maxY > kMinHalfHeight ? maxX / maxY : 1.0f);
  // The orthographic size is half the view's height, which is exactly maxY.
  lightCamera->orthographicSize = maxY;
  lightCamera->nearClipPlane = 0.0f;
  lightCamera->farClipPlane = std::abs(maxZ);
}

}  // namespace Assets::Script::Utils
