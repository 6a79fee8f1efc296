/*
 * Records points and draws the line through them. Each point is converted to world space when
 * added and back to screen space at each draw, so the line keeps its place in the world when the
 * camera moves.
 */
#include "game/core/Dev/GLDrawLines.h"

#include <glm/geometric.hpp>

#include "engine/Platform/GUI.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "engine/Tween/Tween.h"
#include "game/core/Dev/DeveloperBuild.h"

BOLTMERE_REGISTER_COMPONENT(GLDrawLines, "GLDrawLines")

void GLDrawLines::Awake() { KeepInDeveloperBuild(this); }

void GLDrawLines::addPoint(glm::vec3 screenPosition) {
  // Length is measured from the screen's origin, so a zero position is dropped.
  if (glm::length(screenPosition) <= 0.01f) return;
  engine::Camera* camera = engine::Camera::GetMain();
  if (!camera) return;
  points.push_back(camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, camera->nearClipPlane}));
  gizmosPoints.push_back(screenPosition);
}

void GLDrawLines::clearPoint() {
  // Bound to this component, the call does nothing if the component is gone by then. Points added
  // during the wait are cleared too.
  engine::Action<> clear(this, &GLDrawLines::ClearNow);
  engine::Tween::DelayedCall(3.0f, clear);
}

void GLDrawLines::ClearNow() {
  points.clear();
  gizmosPoints.clear();
}

void GLDrawLines::OnGUI() {
  engine::Camera* camera = engine::Camera::GetMain();
  if (!camera) return;
  for (std::size_t i = 1; i < points.size(); ++i) {
    glm::vec3 a = camera->WorldToScreenPoint(points[i - 1]);
    glm::vec3 b = camera->WorldToScreenPoint(points[i]);
    engine::GUI::DrawLine({a.x, a.y}, {b.x, b.y}, engine::Color::Red());
  }
}
