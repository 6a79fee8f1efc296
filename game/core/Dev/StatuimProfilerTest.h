#pragma once
// Render-profiling switchboard of developer builds: one toggle per texture slot of the ground
// material (off clears the slot, on restores the texture it had) and, after a separator, one
// toggle per child of `root` (shows or hides that child). Toggles are copies of `goToggle`
// under its parent, labelled through their child text.
#include <map>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"

namespace engine {
class Toggle;
}

class StatuimProfilerTest : public engine::Component {
 public:
  static inline const std::string SEPARATOR = "=================";

  engine::Ref<engine::Transform> root;
  engine::Ref<engine::GameObject> goToggle;
  engine::Ref<engine::Renderer> groundRender;
  std::vector<std::string> texs{"_MainTex", "_RTex", "_GTex", "_BTex", "_ATex", "_MaskTex"};
  std::map<std::string, engine::Ref<engine::Texture>> texsMap;

  template <class V>
  void Visit(V& v) {
    v("root", root);
    v("goToggle", goToggle);
    v("groundRender", groundRender);
  }

  void Awake() override;

  // The delete button: clears the ground material's "_MainTex". The add button does nothing.
  void OnDeleteClick();
  void OnAddClick() {}

 private:
  engine::Toggle* AddToggle(const std::string& label);
  void SetSlot(const std::string& slot, bool on);
  void SetChild(const std::string& child, bool on);
};
