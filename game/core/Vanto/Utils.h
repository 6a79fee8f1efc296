#pragma once
// Static helpers on scene objects and ground-plane geometry. Null object arguments do
// nothing or give a neutral result.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animation;
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace Vanto {

class Utils {
 public:
  // A copy of the template under parent at the local position, unit scale, no rotation;
  // null (logged) for a null template.
  static engine::GameObject* CreateGameObject(const engine::GameObject* prefab, engine::Transform* parent,
                                              glm::vec3 localPosition);
  // The same with the template loaded by resource path; null (logged) when the path is
  // empty or the template does not load.
  static engine::GameObject* CreateGameObjectWithName(const std::string& path, engine::Transform* parent,
                                                      glm::vec3 localPosition);

  // Plays a one-shot effect: a copy of the template at the world position (or under
  // `attach`), every particle system in it started, destroyed after `duration` seconds or the
  // longest particle system's duration when that is longer. Nothing for a null template.
  static engine::GameObject* PlayEffect(const engine::GameObject* prefab, glm::vec3 position, float duration);
  static engine::GameObject* PlayEffect(const engine::GameObject* prefab, engine::Transform* attach, float duration);
  static engine::GameObject* PlayEffectWithName(const std::string& path, glm::vec3 position, float duration);
  static engine::GameObject* PlayEffectWithName(const std::string& path, engine::Transform* attach, float duration);
  // Length of the default clip; 0 when there is none.
  static float GetAnimationLen(const engine::Animation* animation);
  static float GetAnimationLen(const engine::GameObject* object);

  // A point seen through the canvas's camera, as a world point of the main camera at the
  // depth |main camera z - point z|.
  static glm::vec3 Canvas2World(const engine::Canvas* canvas, glm::vec3 point);
  // A world point seen by the main camera, as a local point (x, y, 0) of the canvas's rect;
  // the zero vector when it does not meet the rect's plane.
  static glm::vec3 World2Canvas(const engine::Canvas* canvas, glm::vec3 worldPoint);
  // flag false: removes the object's canvas; true: adds one (override sorting on, the given
  // sorting order) when it has none.
  static void AttachCavnvas(engine::GameObject* object, bool flag, int sortOrder);

  // The four ground points (y = 0) of a rectangle of `size` around center.xz + centerOffset,
  // in the order (+x,+z), (+x,-z), (-x,-z), (-x,+z); center.y is ignored.
  static std::vector<glm::vec3> GetRectangle(glm::vec3 center, glm::vec2 centerOffset, glm::vec2 size);
  // Crossing test in the ground plane (x and z); the polygon closes from the last vertex to
  // the first. A point on a vertical edge counts on neither side of that edge.
  static bool IsPointInPolygon(glm::vec3 point, const std::vector<glm::vec3>& vertices);
};

}  // namespace Vanto
