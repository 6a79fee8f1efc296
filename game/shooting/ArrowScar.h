#pragma once
// The mark an arrival leaves: an arrow hole for the arrow weapons, a bullet decal for guns.
// One per arrow, made with it by the arrow pool and kept under the arrow's head until the
// arrival shows it where the shot struck.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

class ArrowObject;

class ArrowScar : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("arrowScar", arrowScar);
    v("bulletDecal", bulletDecal);
  }

  // Remembers its transform and hides itself.
  void Awake() override;
  // Under the arrow's head at local position zero; nothing without an arrow or a head.
  void addParent(ArrowObject* ao);
  // Shows the hole (weapons 30 and 39) or the decal (every other weapon) at pos, forward
  // along Normal and rolled about it by a random 0..180 degrees.
  void showScar(glm::vec3 pos, glm::vec3 Normal, std::int32_t weaponId);
  // Itself and every descendant on layer 0 (an arrow stuck in a target).
  void ChangeChildLayer();

  // The arrow weapons, the only ones that leave a hole.
  static bool IsArrowWeapon(std::int32_t weaponId) { return weaponId == 30 || weaponId == 39; }

  engine::Ref<engine::GameObject> arrowScar;
  engine::Ref<engine::GameObject> bulletDecal;
  engine::Ref<engine::Transform> trans;
};
