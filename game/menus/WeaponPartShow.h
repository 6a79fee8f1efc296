#pragma once
// On a weapon display model: shows the attachment parts that strengthening has earned (by the
// sum of the weapon's saved attribute levels) and previews the next one in the hologram
// material, hiding the built-in scope while a scope is previewed. Lives on the model template;
// the upgrade source calls Show each time the model is shown.
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"

class WeaponPartShow : public engine::Component {
 public:
  struct WeaponPartEntity {
    std::int32_t partType = 0;
    engine::Ref<engine::GameObject> weaponPart;
    template <class V>
    void Visit(V& v) {
      v("partType", partType);
      v("weaponPart", weaponPart);
    }
  };
  // An optional pose applied on the model's first frame.
  struct WeaponShowPosition {
    bool isNeedSet = false;
    glm::vec3 newPosition{0.0f};
    glm::vec3 newRotation{0.0f};  // Euler degrees
    template <class V>
    void Visit(V& v) {
      v("isNeedSet", isNeedSet);
      v("newPosition", newPosition);
      v("newRotation", newRotation);
    }
  };

  static constexpr std::int32_t ScopePartType = 1;

  template <class V>
  void Visit(V& v) {
    v("parts", parts);
    v("hologramMat", hologramMat);
    v("oldScope", oldScope);
    v("m_weaponShowPosition", m_weaponShowPosition);
  }

  void Start() override;
  // Hides every part and remembers each part type's first shared material.
  void InitPart();
  void Show(std::int32_t weaponId);

  std::vector<WeaponPartEntity> parts;
  engine::Ref<engine::Material> hologramMat;
  engine::Ref<engine::GameObject> oldScope;
  std::map<std::int32_t, engine::Ref<engine::Material>> oldMatDict;
  WeaponShowPosition m_weaponShowPosition;
};
