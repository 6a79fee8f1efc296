#include "game/core/Vanto/Utils.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"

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

std::vector<glm::vec3> Utils::GetRectangle(glm::vec3 center, glm::vec2 centerOffset, glm::vec2 size) {
  const float x0 = center.x + centerOffset.x;
  const float z0 = center.z + centerOffset.y;
  const float hx = size.x / 2, hz = size.y / 2;
  return {{x0 + hx, 0, z0 + hz}, {x0 + hx, 0, z0 - hz}, {x0 - hx, 0, z0 - hz}, {x0 - hx, 0, z0 + hz}};
}

bool Utils::IsPointInPolygon(glm::vec3 point, const std::vector<glm::vec3>& vertices) {
  int right = 0, left = 0;
  const std::size_t n = vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3& a = vertices[i];
    const glm::vec3& b = vertices[(i + 1) % n];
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
  return (right % 2 == 1) || (left % 2 == 1);
}

}  // namespace Vanto
