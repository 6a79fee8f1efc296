#pragma once
// Static helpers on scene objects: hierarchy search and re-parenting, asset-name parsing and
// JumpToScene, the one entry through which a completed scene change is recorded in the
// game state machine. Null arguments do nothing or give a neutral result.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

namespace KT::FSM {
class GamePlayFSM;
}
namespace engine {
class Canvas;
}

class OrrinUtils {
 public:
  // Records the change (current -> target) as a LevelChanged state with its payload; the
  // caller has loaded the scene already. Nothing for a null machine or an empty target.
  static void JumpToScene(KT::FSM::GamePlayFSM* machine, const std::string& current, const std::string& target);

  // Depth-first, pre-order: the transform itself when its name matches, else the first
  // match among its children in order.
  static engine::Transform* FindChild(engine::Transform* transform, std::string_view name);
  // Every match, not descending below a match.
  static void FindChilds(engine::Transform* transform, std::string_view name, std::vector<engine::Transform*>& list);
  // Every object on the layer, not descending below a match.
  static void FindChildren(engine::GameObject* object, int layer, std::vector<engine::GameObject*>& list);
  // Destroys every match (not descending below a match).
  static void DeleteChild(engine::Transform* transform, std::string_view name);
  static void SafeDestroy(engine::Object* object);
  // Re-parents keeping the local pose, then (when inheritLayer) puts the child and its
  // descendants on the parent's layer.
  static void AddChild(engine::Transform* child, engine::Transform* parent, bool inheritLayer = true);
  static void SetLayerRecursively(engine::GameObject* object, int layer);

  // Every T below each direct child of the object's root (the children themselves included).
  template <class T>
  static std::vector<T*> GetCompNoRoot(engine::GameObject* object) {
    std::vector<T*> out;
    if (!object) return out;
    engine::Transform* root = object->GetTransform()->GetRoot();
    for (int i = 0; i < root->GetChildCount(); ++i) {
      for (T* t : root->GetChild(i)->GetGameObject()->GetComponentsInChildren<T>(true)) out.push_back(t);
    }
    return out;
  }
  // For each child in order: its own T, else the topmost T of each branch below it.
  template <class T>
  static void GetCompDeepTop(engine::Transform* transform, std::vector<T*>& list) {
    if (!transform) return;
    for (int i = 0; i < transform->GetChildCount(); ++i) {
      engine::Transform* child = transform->GetChild(i);
      if (T* t = child->GetGameObject()->GetComponent<T>()) {
        list.push_back(t);
      } else {
        GetCompDeepTop(child, list);
      }
    }
  }

  // UI hit tests at the current pointer position (the event system's ray cast).
  // True when some UI object is hit whose tag is not exceptTag (any hit for an empty tag).
  static bool IsPointerOverUIObject(const std::string& exceptTag = "");
  // Only the graphics of that canvas, at a screen position.
  static bool IsPointerOverUIObject(const engine::Canvas* canvas, glm::vec2 screenPosition);
  static bool IsTouchTaggedUI(const std::string& tag);
  static bool IsTouchNameedUI(const std::string& name);

  // Size of the object's rect transform (nothing without one).
  static void Set_Size(engine::GameObject* object, float width, float height);
  static void Set_Size(engine::Component* component, float width, float height);
  static void Set_Width(engine::GameObject* object, float width);
  static void Set_Width(engine::Component* component, float width);
  static void Set_Height(engine::GameObject* object, float height);
  static void Set_Height(engine::Component* component, float height);

  // Text after the last "/" with every ".ab" removed.
  static std::string getAssetName(const std::string& path);
  // Of a two-part name split at the separator: the second / first part; null otherwise.
  static std::optional<std::string> findAssetName(const std::string& text, char separator);
  static std::optional<std::string> findDefaultHandle(const std::string& text, char separator);
  // True for null, empty or "none" (any case).
  static bool isNullOrEmprty(const std::string* text);
  static bool isNullOrEmprty(const std::string& text) { return isNullOrEmprty(&text); }
  // "x,y,z": parts that are missing or do not parse stay 0.
  static glm::vec3 toVec3(const std::string& text);
};
