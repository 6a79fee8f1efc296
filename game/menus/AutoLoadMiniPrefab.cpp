/*
 * Fills a UI slot with an object borrowed from the pool and dresses it from a list of loosely
 * typed values. Enabling pops the object, and SetObjectData parents it, resets its transform and
 * applies the stored list through VoluationData, which the button and text variants override.
 * SetData may come before or after that: the list stays in s_paramList, so a slot that is still
 * empty gets it once filled. mini_ and release_ carry the state between OnEnable, OnDisable and
 * the delayed Release.
 */
#include "game/menus/AutoLoadMiniPrefab.h"

#include "engine/Core/Action.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/kelvo/Game.h"
#include "game/loading/MenuSound.h"

using MiniPrefabType = AutoLoadMiniPrefab::MiniPrefabType;
BOLTMERE_REGISTER_ENUM(MiniPrefabType, {{"Multiple", MiniPrefabType::Multiple},
                                        {"Power", MiniPrefabType::Power},
                                        {"Button", MiniPrefabType::Button},
                                        {"GoldBuffer", MiniPrefabType::GoldBuffer}})
BOLTMERE_REGISTER_COMPONENT(AutoLoadMiniPrefab, "AutoLoadMiniPrefab")
BOLTMERE_REGISTER_COMPONENT(AutoLoadMiniPrefabButton, "AutoLoadMiniPrefabButton")
BOLTMERE_REGISTER_COMPONENT(AutoLoadMiniPrefabText, "AutoLoadMiniPrefabText")

namespace {

// A sprite entry of a parameter list: a handle or a pointer; null for anything else.
engine::Sprite* SpriteAt(const std::vector<std::any>& list, std::size_t i) {
  // The pointer form of any_cast returns null instead of throwing and matches the stored type
  // exactly, so just the two forms below yield a sprite.
  if (i >= list.size()) return nullptr;
  if (const auto* ref = std::any_cast<engine::Ref<engine::Sprite>>(&list[i])) return ref->Get();
  if (const auto* ptr = std::any_cast<engine::Sprite*>(&list[i])) return *ptr;
  return nullptr;
}

}  // namespace

// The name is both the pool key and the end of the prefab path: Power gives "Power" and
// "NEW_Prefabs/Mini/Power". A value outside the enum falls back to "Multiple".
std::string AutoLoadMiniPrefab::TypeName(MiniPrefabType type) {
  switch (type) {
    case MiniPrefabType::Multiple: return "Multiple";
    case MiniPrefabType::Power: return "Power";
    case MiniPrefabType::Button: return "Button";
    case MiniPrefabType::GoldBuffer: return "GoldBuffer";
  }
  return "Multiple";
}

void AutoLoadMiniPrefab::OnEnable() {
  // After a quick disable and enable mini_ is still set, so the same object stays and is not
  // dressed again.
  kelvo::Game::CancelCall(release_);
  release_ = {};
  if (mini_) return;
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  if (!pool) return;
  mini_ = pool->Pop({Vanto::ObjectPool::PoolType::UI_permanent, TypeName(miniPrefabType)}, PrefabPath(miniPrefabType));
  if (mini_) SetObjectData();
}

void AutoLoadMiniPrefab::OnDisable() {
  // A slot being destroyed takes its mini object (its child) with it.
  if (!mini_ || IsDestroyed()) return;
  release_ = kelvo::Game::DelayedCall(this, &AutoLoadMiniPrefab::Release, RELEASE_DELAY);
}

void AutoLoadMiniPrefab::Release() {
  // This call is the pending one, so its handle is dropped; clearing mini_ as well makes the next
  // OnEnable pop a fresh object.
  release_ = {};
  engine::GameObject* go = mini_.Get();
  mini_ = nullptr;
  if (!go) return;
  if (Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance())
    pool->Push(go);
  else
    engine::Object::Destroy(go);
}

void AutoLoadMiniPrefab::SetObjectData() {
  engine::GameObject* go = mini_.Get();
  if (!go) return;
  engine::Transform* t = go->GetTransform();
  // The object may come from another slot, so position, rotation and scale are reset after the new
  // parent is set. glm::quat takes w first, which makes this the identity.
  t->SetParent(GetTransform(), false);
  t->SetLocalPosition(glm::vec3(0.0f));
  t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t->SetLocalScale(glm::vec3(1.0f));
  go->SetActive(true);
  if (!s_paramList.empty()) VoluationData(s_paramList);
}

void AutoLoadMiniPrefab::SetData(std::vector<std::any> list) {
  s_paramList = std::move(list);
  VoluationData(s_paramList);
}

void AutoLoadMiniPrefab::VoluationData(const std::vector<std::any>&) {}

void AutoLoadMiniPrefabButton::SetObjectData() {
  // The base has to run first, because the stretch below is relative to the slot as parent. It can
  // also leave without an object, hence the null test.
  AutoLoadMiniPrefab::SetObjectData();
  engine::GameObject* go = MiniObject();
  if (auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->GetTransform()) : nullptr) {
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin(glm::vec2(0.0f));
    rect->SetOffsetMax(glm::vec2(0.0f));
  }
}

void AutoLoadMiniPrefabButton::VoluationData(const std::vector<std::any>& list) {
  engine::GameObject* go = MiniObject();
  if (!go) return;
  // An entry that is present but holds no sprite clears the image; a list too short for the entry
  // leaves it alone.
  if (auto* image = go->GetComponent<engine::Image>(); image && list.size() > 0) image->sprite = SpriteAt(list, 0);
  engine::Transform* t = go->GetTransform();
  if (t->GetChildCount() > 0 && list.size() > 1)
    if (auto* image = t->GetChild(0)->GetGameObject()->GetComponent<engine::Image>()) image->sprite = SpriteAt(list, 1);
  auto* button = go->GetComponent<engine::Button>();
  if (!button) return;
  // A pooled button can still carry the listener of an earlier use, and one click would then run
  // both.
  button->onClick.RemoveAllListeners();
  engine::Action<> action;
  if (list.size() > 2)
    if (const auto* a = std::any_cast<engine::Action<>>(&list[2])) action = *a;
  button->onClick.AddListener(engine::Action<>(this, [action] {
    menusound::Click();
    if (action) action();
  }));
}

void AutoLoadMiniPrefabText::VoluationData(const std::vector<std::any>& list) {
  engine::GameObject* go = MiniObject();
  if (!go || list.empty()) return;
  std::string text;
  // A string literal put into std::any is stored as const char*, so both forms are accepted; any
  // other type leaves the widget's text as it is.
  if (const auto* s = std::any_cast<std::string>(&list[0]))
    text = *s;
  else if (const auto* c = std::any_cast<const char*>(&list[0]))
    text = *c;
  else
    return;
  if (auto* widget = go->GetComponentInChildren<engine::Text>(true)) widget->SetText(text);
}
