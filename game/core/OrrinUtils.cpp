/*
 * Searches, re-parents, relayers and destroys nodes of the object tree, parses short asset and
 * vector strings, and answers UI hit tests and resizes. The tree walks are recursive, starting
 * with the node passed in. DeleteChild builds on FindChilds, AddChild on SetLayerRecursively, and
 * the two-part name and vector parsers share Split. Hit tests at the pointer get their hits from
 * HitsAtPointer, and the size setters reach the rect through RectOf. Nothing is remembered between
 * calls.
 */
#include "game/core/OrrinUtils.h"

#include <cctype>
#include <cstdlib>

#include "engine/Input/Input.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/FSM/LevelChanged.h"

void OrrinUtils::JumpToScene(KT::FSM::GamePlayFSM* machine, const std::string& current, const std::string& target) {
  // An empty current scene is let through; only the target is required.
  if (!machine || target.empty()) return;
  KT::FSM::StateParam<KT::FSM::GameState> param;
  param.NowGameState = KT::FSM::GameState::LevelChanged;
  param.obj = KT::FSM::LevelChanged{current, target};
  machine->handleStateChg(param, KT::FSM::GameState::LevelChanged);
}

engine::Transform* OrrinUtils::FindChild(engine::Transform* transform, std::string_view name) {
  if (!transform || name.empty()) return nullptr;
  // The start node is tested before its children, so a parent that bears the name itself is
  // returned instead of the child of that name.
  if (transform->GetName() == name) return transform;
  for (int i = 0; i < transform->GetChildCount(); ++i) {
    // The first branch with a match ends the search, so a deep match under child 0 wins over child
    // 1 itself.
    if (auto* found = FindChild(transform->GetChild(i), name)) return found;
  }
  return nullptr;
}

void OrrinUtils::FindChilds(engine::Transform* transform, std::string_view name, std::vector<engine::Transform*>& list) {
  if (!transform || name.empty()) return;
  if (transform->GetName() == name) {
    list.push_back(transform);
    // Stopping here keeps matches from nesting: for "A" inside "A" only the outer one is listed,
    // so DeleteChild never destroys an object inside another match.
    return;
  }
  // Results are appended and the list is never cleared, so a caller that reuses one keeps its
  // earlier entries.
  for (int i = 0; i < transform->GetChildCount(); ++i) FindChilds(transform->GetChild(i), name, list);
}

void OrrinUtils::FindChildren(engine::GameObject* object, int layer, std::vector<engine::GameObject*>& list) {
  if (!object) return;
  if (object->GetLayer() == layer) {
    list.push_back(object);
    return;
  }
  for (int i = 0; i < object->ChildObjectCount(); ++i) FindChildren(object->ChildObject(i), layer, list);
}

void OrrinUtils::DeleteChild(engine::Transform* transform, std::string_view name) {
  std::vector<engine::Transform*> matches;
  // All matches are gathered before the first Destroy, so the walk never runs over a tree that is
  // being changed. The start transform can match too and is then destroyed itself.
  FindChilds(transform, name, matches);
  for (auto* t : matches) engine::Object::Destroy(t->GetGameObject());
}

void OrrinUtils::SafeDestroy(engine::Object* object) {
  if (object) engine::Object::Destroy(object);
}

void OrrinUtils::AddChild(engine::Transform* child, engine::Transform* parent, bool inheritLayer) {
  if (!child || !parent) return;
  child->SetParent(parent, false);
  // The whole subtree takes the parent's layer, so descendants that had layers of their own lose
  // them; pass false to keep those.
  if (inheritLayer) SetLayerRecursively(child->GetGameObject(), parent->GetGameObject()->GetLayer());
}

void OrrinUtils::SetLayerRecursively(engine::GameObject* object, int layer) {
  if (!object) return;
  object->SetLayer(layer);
  for (int i = 0; i < object->ChildObjectCount(); ++i) SetLayerRecursively(object->ChildObject(i), layer);
}

std::string OrrinUtils::getAssetName(const std::string& path) {
  const auto slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Each search restarts at the beginning, so an ".ab" formed by joining the text around an erased
  // one goes too: "x.a.abb" becomes "x.ab", then "x".
  for (auto pos = name.find(".ab"); pos != std::string::npos; pos = name.find(".ab")) name.erase(pos, 3);
  return name;
}

namespace {
// Gives one part more than there are separators and keeps empty parts: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto pos = text.find(separator, start);
    parts.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) break;
    // After a trailing separator start equals the text's size, which substr accepts, giving a last
    // empty part.
    start = pos + 1;
  }
  return parts;
}
}  // namespace

std::optional<std::string> OrrinUtils::findAssetName(const std::string& text, char separator) {
  const auto parts = Split(text, separator);
  // Exactly one separator is required. With ':' as separator, "a:b" gives "b", while "a" and
  // "a:b:c" give nullopt; "a:" gives an empty string, not nullopt.
  if (parts.size() != 2) return std::nullopt;
  return parts[1];
}

// Splits and checks as findAssetName does, so for the same text and separator either both return a
// value or neither does.
std::optional<std::string> OrrinUtils::findDefaultHandle(const std::string& text, char separator) {
  const auto parts = Split(text, separator);
  if (parts.size() != 2) return std::nullopt;
  return parts[0];
}

bool OrrinUtils::isNullOrEmprty(const std::string* text) {
  if (!text || text->empty()) return true;
  // Surrounding spaces are not trimmed, so "none " has five characters and counts as real text.
  if (text->size() != 4) return false;
  std::string lower;
  // The cast to unsigned char is needed because std::tolower is undefined for negative char values
  // other than EOF.
  for (char c : *text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "none";
}

glm::vec3 OrrinUtils::toVec3(const std::string& text) {
  glm::vec3 v{0};
  const auto parts = Split(text, ',');
  // Parts after the third are ignored, and a bad part does not stop the later ones: "1,x,3" gives
  // (1, 0, 3).
  for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
    const std::string& p = parts[i];
    const char* begin = p.c_str();
    char* end = nullptr;
    const float f = std::strtof(begin, &end);
    // The whole part must be a number (surrounding spaces allowed).
    while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // When end equals begin no number was read, as for an empty part; any text left after the
    // number, as in "2m", also leaves the component at 0.
    if (end != begin && end && *end == '\0') v[static_cast<int>(i)] = f;
  }
  return v;
}

namespace {
std::vector<engine::RaycastResult> HitsAtPointer() {
  const glm::vec3 pointer = engine::Input::GetMousePosition();
  return engine::EventSystem::RaycastAllAt(glm::vec2(pointer.x, pointer.y));
}

engine::RectTransform* RectOf(engine::GameObject* object) {
  // The cast gives null for an object with a plain transform, which is how the size setters come
  // to do nothing on it.
  return object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr;
}
}  // namespace

bool OrrinUtils::IsPointerOverUIObject(const std::string& exceptTag) {
  for (const auto& hit : HitsAtPointer()) {
    const auto* go = hit.gameObject.Get();
    if (!go) continue;
    // One hit with another tag is enough, even if objects tagged exceptTag are hit as well.
    if (exceptTag.empty() || go->GetTag() != exceptTag) return true;
  }
  return false;
}

bool OrrinUtils::IsPointerOverUIObject(const engine::Canvas* canvas, glm::vec2 screenPosition) {
  if (!canvas) return false;
  const engine::Transform* root = canvas->GetTransform();
  for (const auto& hit : engine::EventSystem::RaycastAllAt(screenPosition)) {
    const auto* go = hit.gameObject.Get();
    // Hits outside this canvas are passed over rather than ending the search, so the canvas need
    // not own the first hit.
    if (go && go->GetTransform()->IsChildOf(root)) return true;
  }
  return false;
}

bool OrrinUtils::IsTouchTaggedUI(const std::string& tag) {
  // An empty tag matches nothing here, whereas an empty exceptTag in IsPointerOverUIObject accepts
  // any hit.
  if (tag.empty()) return false;
  for (const auto& hit : HitsAtPointer()) {
    if (hit.gameObject && hit.gameObject->GetTag() == tag) return true;
  }
  return false;
}

bool OrrinUtils::IsTouchNameedUI(const std::string& name) {
  if (name.empty()) return false;
  for (const auto& hit : HitsAtPointer()) {
    // Only the hit object's own name is compared, so a hit on a child does not count for its named
    // parent.
    if (hit.gameObject && hit.gameObject->GetName() == name) return true;
  }
  return false;
}

void OrrinUtils::Set_Size(engine::GameObject* object, float width, float height) {
  if (auto* rect = RectOf(object)) {
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  }
}
void OrrinUtils::Set_Size(engine::Component* component, float width, float height) {
  // The null check must come before GetGameObject; a missing rect is dealt with in the overload
  // called here.
  if (component) Set_Size(component->GetGameObject(), width, height);
}
void OrrinUtils::Set_Width(engine::GameObject* object, float width) {
  if (auto* rect = RectOf(object)) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}
void OrrinUtils::Set_Width(engine::Component* component, float width) {
  if (component) Set_Width(component->GetGameObject(), width);
}
void OrrinUtils::Set_Height(engine::GameObject* object, float height) {
  if (auto* rect = RectOf(object)) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}
void OrrinUtils::Set_Height(engine::Component* component, float height) {
  if (component) Set_Height(component->GetGameObject(), height);
}
