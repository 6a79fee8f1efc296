/*
 * Spawns template copies and one-shot effects, converts points between a canvas and the main
 * camera, and tests points against polygons on the ground plane. The path-taking variants load a
 * template and pass it to the template-taking ones. Both PlayEffect overloads only place the copy;
 * StartEffect then starts its particles and books its removal through kelvo::Game.
 */
#include "game/core/Vanto/Utils.h"

#include <cmath>

#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Core/Log.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"
#include "game/core/kelvo/Game.h"

namespace Vanto {

engine::GameObject* Utils::CreateGameObject(const engine::GameObject* prefab, engine::Transform* parent,
                                            glm::vec3 localPosition) {
  if (!prefab) {
    engine::Log::Error("utils CreateGameObject prefab is null prefab");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(prefab, parent, false);
  if (!copy) return nullptr;
  engine::Transform* t = copy->GetTransform();
  t->SetLocalPosition(localPosition);
  t->SetLocalScale(glm::vec3(1));
  t->SetLocalRotation(glm::quat(1, 0, 0, 0));
  return copy;
}

engine::GameObject* Utils::CreateGameObjectWithName(const std::string& path, engine::Transform* parent,
                                                    glm::vec3 localPosition) {
  if (path.empty()) {
    engine::Log::Error("utils CreateGameObject prefabName is empty string:" + path);
    return nullptr;
  }
  auto* prefab = engine::Resources::Load<engine::GameObject>(path);
  if (!prefab) {
    engine::Log::Error("utils CreateGameObject prefab is null prefab string:" + path);
    return nullptr;
  }
  return CreateGameObject(prefab, parent, localPosition);
}

namespace {
engine::GameObject* StartEffect(engine::GameObject* copy, float duration) {
  if (!copy) return nullptr;
  copy->GetTransform()->SetLocalScale(glm::vec3(1));
  for (auto* ps : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->Play();
    // With 1 s asked for and systems of 0.5 s and 3 s, the copy lives 3 s.
    if (ps->main.duration > duration) duration = ps->main.duration;
  }
  // The copy can be destroyed before the call fires, for instance along with its `attach` parent,
  // so the callback holds a Ref and checks it rather than a raw pointer.
  engine::Ref<engine::GameObject> handle(copy);
  kelvo::Game::DelayedCall(
      [handle] {
        if (auto* alive = handle.Get()) engine::Object::Destroy(alive);
      },
      duration);
  return copy;
}
}  // namespace

engine::GameObject* Utils::PlayEffect(const engine::GameObject* prefab, glm::vec3 position, float duration) {
  if (!prefab) return nullptr;
  return StartEffect(engine::Instantiate(prefab, position, glm::quat(1, 0, 0, 0)), duration);
}

engine::GameObject* Utils::PlayEffect(const engine::GameObject* prefab, engine::Transform* attach, float duration) {
  if (!prefab) return nullptr;
  engine::GameObject* copy = engine::Instantiate(prefab, attach, false);
  if (copy) {
    copy->GetTransform()->SetLocalPosition(glm::vec3(0));
    copy->GetTransform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
  return StartEffect(copy, duration);
}

namespace {
// Logs both failures itself, so the PlayEffectWithName overloads just return null.
const engine::GameObject* LoadEffect(const std::string& path) {
  if (path.empty()) {
    engine::Log::Error("utils PlayEffectWithName effectName is empty string:" + path);
    return nullptr;
  }
  auto* prefab = engine::Resources::Load<engine::GameObject>(path);
  if (!prefab) engine::Log::Error("utils PlayEffectWithName prefab is null prefab string:" + path);
  return prefab;
}
}  // namespace

engine::GameObject* Utils::PlayEffectWithName(const std::string& path, glm::vec3 position, float duration) {
  const auto* prefab = LoadEffect(path);
  return prefab ? PlayEffect(prefab, position, duration) : nullptr;
}

engine::GameObject* Utils::PlayEffectWithName(const std::string& path, engine::Transform* attach, float duration) {
  const auto* prefab = LoadEffect(path);
  return prefab ? PlayEffect(prefab, attach, duration) : nullptr;
}

float Utils::GetAnimationLen(const engine::Animation* animation) {
  if (!animation || !animation->GetClip()) return 0;
  return animation->GetClip()->length;
}

float Utils::GetAnimationLen(const engine::GameObject* object) {
  return object ? GetAnimationLen(object->GetComponent<engine::Animation>()) : 0;
}

glm::vec3 Utils::Canvas2World(const engine::Canvas* canvas, glm::vec3 point) {
  engine::Camera* main = engine::Camera::GetMain();
  if (!canvas || !main) return glm::vec3(0);
  const glm::vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera.Get(), point);
  // A main camera at z = -10 and a point at z = 5 give depth 15. Being measured along world z, it
  // equals the view depth only when the camera looks along that axis.
  const float depth = std::abs(main->GetTransform()->GetPosition().z - point.z);
  return main->ScreenToWorldPoint(glm::vec3(screen, depth));
}

glm::vec3 Utils::World2Canvas(const engine::Canvas* canvas, glm::vec3 worldPoint) {
  engine::Camera* main = engine::Camera::GetMain();
  if (!canvas || !main) return glm::vec3(0);
  const auto* rect = dynamic_cast<const engine::RectTransform*>(canvas->GetTransform());
  const glm::vec3 screen = main->WorldToScreenPoint(worldPoint);
  glm::vec2 local{0};
  // A canvas without a RectTransform ends in the zero vector too, which a caller cannot tell from
  // a hit at the rect's local origin.
  if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, glm::vec2(screen),
                                                                                 canvas->worldCamera.Get(), local)) {
    return glm::vec3(0);
  }
  return glm::vec3(local, 0);
}

void Utils::AttachCavnvas(engine::GameObject* object, bool flag, int sortOrder) {
  if (!object) return;
  auto* canvas = object->GetComponent<engine::Canvas>();
  if (!flag) {
    if (canvas) engine::Object::Destroy(canvas);
    return;
  }
  // An existing canvas keeps its own sorting settings; sortOrder applies only to one added here.
  if (canvas) return;
  canvas = object->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortOrder;
}

// The y parts of centerOffset and size act along z. Center (10, 5, 20), offset (1, 2) and size (4,
// 6) give x 9 and 13, z 19 and 25.
std::vector<glm::vec3> Utils::GetRectangle(glm::vec3 center, glm::vec2 centerOffset, glm::vec2 size) {
  const float x0 = center.x + centerOffset.x;
  const float z0 = center.z + centerOffset.y;
  const float hx = size.x / 2, hz = size.y / 2;
  return {{x0 + hx, 0, z0 + hz}, {x0 + hx, 0, z0 - hz}, {x0 - hx, 0, z0 - hz}, {x0 - hx, 0, z0 + hz}};
}

// Counts the edges to the right and to the left of the point at its z. For a rectangle with x
// 9..13 and z 19..25, (12, 20) has one on each side and is inside; (20, 20) has two on the left,
// so it is outside. With no vertices the loop never reaches `% n` and the result is false.
bool Utils::IsPointInPolygon(glm::vec3 point, const std::vector<glm::vec3>& vertices) {
  int right = 0, left = 0;
  const std::size_t n = vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3& a = vertices[i];
    const glm::vec3& b = vertices[(i + 1) % n];
    // The upper end is excluded, so a vertex where two edges continue upwards counts once. An edge
    // with equal z at both ends never spans, which keeps slope non-zero for the division below.
    const bool spans = (a.z <= point.z && point.z < b.z) || (b.z <= point.z && point.z < a.z);
    if (!spans) continue;
    if (b.x != a.x) {
      const float slope = (b.z - a.z) / (b.x - a.x);
      const float x = (point.z - (a.z - slope * a.x)) / slope;
      if (point.x < x) ++right;
      if (x < point.x) ++left;
    } else {
      if (a.x < point.x) {
        ++left;
      } else if (point.x != a.x) {
        ++right;
      }
    }
  }
  // One odd count is enough: in that rectangle (13, 20) lies on an uncounted vertical edge, yet
  // its left count of 1 puts it inside.
  return (right % 2 == 1) || (left % 2 == 1);
}

}  // namespace Vanto
