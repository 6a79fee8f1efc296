#pragma once
// A slot that fills itself, when enabled, with a pooled mini object of its type
// ("NEW_Prefabs/Mini/" + type name, pool UI_permanent, key = the type name) and applies the
// last parameter list given to it (SetData) whenever it is filled. Disabled, it hands the mini
// object back to the pool 0.01 s of game time later, unless it is enabled again first. The
// base applies nothing; the button and text variants below read the list.
#include <any>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"

class AutoLoadMiniPrefab : public engine::Component {
 public:
  enum class MiniPrefabType { Multiple = 0, Power = 1, Button = 2, GoldBuffer = 3 };
  static constexpr float RELEASE_DELAY = 0.01f;  // seconds of game time

  template <class V>
  void Visit(V& v) {
    v("miniPrefabType", miniPrefabType);
  }

  static std::string TypeName(MiniPrefabType type);
  static std::string PrefabPath(MiniPrefabType type) { return "NEW_Prefabs/Mini/" + TypeName(type); }

  void OnEnable() override;
  void OnDisable() override;
  virtual void SetObjectData();
  void SetData(std::vector<std::any> list);
  virtual void VoluationData(const std::vector<std::any>& list);

  engine::GameObject* MiniObject() const { return mini_.Get(); }

  MiniPrefabType miniPrefabType = MiniPrefabType::Multiple;
  std::vector<std::any> s_paramList;

 private:
  void Release();

  engine::Ref<engine::GameObject> mini_;
  engine::Coroutine release_;
};

// The button slot: list[0] a sprite for the mini object's image, list[1] a sprite for its first
// child's image, list[2] the click action (anything else: the click only plays its sound). The
// mini object is stretched over the slot.
class AutoLoadMiniPrefabButton : public AutoLoadMiniPrefab {
 public:
  template <class V>
  void Visit(V& v) {
    AutoLoadMiniPrefab::Visit(v);
  }
  void SetObjectData() override;
  void VoluationData(const std::vector<std::any>& list) override;
};

// The text slot: list[0] a text for the first text widget in the mini object or its children.
class AutoLoadMiniPrefabText : public AutoLoadMiniPrefab {
 public:
  template <class V>
  void Visit(V& v) {
    AutoLoadMiniPrefab::Visit(v);
  }
  void VoluationData(const std::vector<std::any>& list) override;
};
