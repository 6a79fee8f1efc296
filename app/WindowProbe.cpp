/*
 * Measures where the crosshair, the nearest target and the score text appear in the window and
 * prints them as text lines. `LiveShooter` and `ViewCamera` choose the viewpoint, and `OnScreen`
 * projects world points through it for the crosshair and the target. The score text is projected
 * through its own canvas camera instead. `PrintWindowProbes` writes all three, while
 * `WindowTargetPoint` hands the same target choice to code as values.
 */
#include "app/WindowProbe.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "app/UiReading.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/Text.h"
#include "game/core/OrrinUtils.h"
#include "game/data/PlayerInfo.h"
#include "game/shooting/Shooter.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"

namespace boltmere {

namespace {

// The first active shooter with an eye camera is taken, in the order the search returns them.
Shooter* LiveShooter() {
  for (Shooter* s : engine::GameObject::FindObjectsOfType<Shooter>()) {
    if (s->GetEyeCamera() && s->GetGameObject()->GetActiveInHierarchy()) return s;
  }
  return nullptr;
}

// Falls back to the main camera when there is no shooter or its eye camera is switched off. The
// result can still be null, which `Crosshair` and `Target` check.
const engine::Camera* ViewCamera(const Shooter* s) {
  const engine::Camera* eye = s ? s->GetEyeCamera() : nullptr;
  if (eye && eye->IsActiveAndEnabled()) return eye;
  return engine::Camera::GetMain();
}

// A world point on the screen: false when behind the camera or off the screen.
bool OnScreen(const engine::Camera* cam, glm::vec3 world, glm::vec2& at) {
  // `at` is filled even when the answer is false, so it holds a usable screen point only after
  // true. The upper edges are exclusive: at a width of 1280, x = 1279.5 passes and 1280 does not.
  const glm::vec3 p = cam->WorldToScreenPoint(world);
  at = glm::vec2(p);
  return p.z > cam->nearClipPlane && p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(engine::Screen::GetWidth()) &&
         p.y < static_cast<float>(engine::Screen::GetHeight());
}

std::string Point(glm::vec2 p) {
  char b[64];
  std::snprintf(b, sizeof b, "%.0f %.0f", p.x, p.y);
  return b;
}

// Without a renderer or material the colour reads as white, "1.000 1.000 1.000".
std::string Colour(const engine::Renderer* r) {
  const engine::Material* m = r ? r->GetSharedMaterial() : nullptr;
  const engine::Color c = m ? m->GetColor() : engine::Color::White();
  char b[64];
  std::snprintf(b, sizeof b, "colour %.3f %.3f %.3f", c.r, c.g, c.b);
  return b;
}

void Crosshair(std::ostream& out, const Shooter* s, const engine::Camera* cam) {
  engine::GameObject* cross = s ? s->Go_Crosshair.Get() : nullptr;
  const engine::MeshRenderer* model = cross ? cross->GetComponentInChildren<engine::MeshRenderer>() : nullptr;
  glm::vec2 at;
  // The order guards the calls: the projection runs last, once camera and model are known to
  // exist.
  if (!cam || !model || !OnScreen(cam, model->GetBounds().center, at)) {
    out << "window: probe crosshair none\n";
    return;
  }
  // The aimed point: the open middle of the cross, where the picture behind shows through.
  glm::vec2 centre = at;
  // Without such a child the centre stays at the model's own. The result is not checked, so the
  // printed centre may lie outside the screen.
  if (engine::Transform* c = OrrinUtils::FindChild(cross->GetTransform(), "cross_center")) OnScreen(cam, c->GetPosition(), centre);
  out << "window: probe crosshair " << Point(at) << " " << Colour(model) << " centre " << Point(centre) << "\n";
}

// The live real target of the round nearest to the eye, at the centre of its renderer nearest
// to the target's centre.
std::string Target(const Shooter* s, const engine::Camera* cam, glm::vec2* point, glm::vec3* colour = nullptr) {
  auto targets = s ? s->Targets() : nullptr;
  const int round = s && s->mCurPlayer ? s->mCurPlayer->curRound : 0;
  const glm::vec3 eye = cam ? cam->GetTransform()->GetPosition() : glm::vec3(0.0f);
  float best = std::numeric_limits<float>::max();
  std::string line;
  // Without targets or a camera the loop runs over an empty list, so the camera is not used
  // unchecked inside.
  for (TargetObject* t : targets && cam ? targets->foundRealTarget(round) : std::vector<TargetObject*>{}) {
    engine::Transform* root = t ? t->m_trans.Get() : nullptr;
    if (!root || t->IsDead()) continue;
    // A target without its own centre is measured from its root.
    engine::Transform* centreT = t->transCenter.Get() ? t->transCenter.Get() : root;
    const glm::vec3 centre = centreT->GetPosition();
    const engine::MeshRenderer* nearest = nullptr;
    float nearestDist = std::numeric_limits<float>::max();
    // Two distances are at work: this loop picks the renderer closest to the target's centre, the
    // outer one picks the target closest to the eye.
    for (engine::MeshRenderer* r : root->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
      const float d = glm::length(r->GetBounds().center - centre);
      if (d < nearestDist) {
        nearest = r;
        nearestDist = d;
      }
    }
    glm::vec2 at;
    const float dist = glm::length(centre - eye);
    // A target off the screen does not raise the bar: with one at 8 units out of view and one at
    // 12 in view, the second is reported. At equal distance the earlier one stays.
    if (!nearest || dist >= best || !OnScreen(cam, nearest->GetBounds().center, at)) continue;
    best = dist;
    // Written together with `best` and `line`, so the values and the text describe the same
    // target, also when a nearer one replaces it.
    if (point) *point = at;
    if (colour) {
      const engine::Material* m = nearest->GetSharedMaterial();
      const engine::Color c = m ? m->GetColor() : engine::Color::White();
      *colour = {c.r, c.g, c.b};
    }
    line = std::string("window: probe target ").append(std::to_string(t->row().ID)).append(" ").append(Point(at)).append(" ").append(Colour(nearest));
  }
  return line;
}

void ScoreText(std::ostream& out) {
  const engine::Text* text = HudScoreText();
  const engine::RectTransform* rt = text ? engine::RectTransform::Of(text->GetTransform()) : nullptr;
  const engine::Canvas* canvas = text ? text->GetCanvas() : nullptr;
  if (!rt || !canvas || !text->IsActiveAndEnabled()) {
    out << "window: probe score text none\n";
    return;
  }
  const engine::Component* camera = canvas->GetEventCamera();
  // Started at the opposite extremes so that the first corner sets both. Corners spanning 100 40
  // to 300 90 print as "100 40 200 50": the low corner, then width and height.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& corner : rt->GetWorldCorners()) {
    const glm::vec2 p = engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  char b[96];
  std::snprintf(b, sizeof b, "%.0f %.0f %.0f %.0f", lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  out << "window: probe score text " << b << " \"" << text->GetText() << "\"\n";
}

}  // namespace

// A probe that finds nothing still prints its "none" form, so a reader can tell an absent item
// from a probe that did not run.
void PrintWindowProbes(std::ostream& out) {
  const Shooter* s = LiveShooter();
  const engine::Camera* cam = ViewCamera(s);
  Crosshair(out, s, cam);
  const std::string target = Target(s, cam, nullptr);
  out << (target.empty() ? "window: probe target none" : target) << "\n";
  ScoreText(out);
}

// On false both outputs keep what the caller put in them.
bool WindowTargetPoint(glm::vec2& at, glm::vec3& colour) {
  const Shooter* s = LiveShooter();
  return !Target(s, ViewCamera(s), &at, &colour).empty();
}

}  // namespace boltmere
