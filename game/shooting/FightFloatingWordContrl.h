#pragma once
// Floating words over the battle view's HUD. The one the battle reaches: a crown hit's logo,
// shown at the hit (offset by where the shooter looks and how far the hit is), played, then
// handed to the score display's crown widget, which flies it into its heart slot. It also
// offers currency words (pooled by currency type in the run's text pool), combo words (kept
// in its own free list) and energy orbs flown into the crown widget's slots; the battle does
// not ask for those. World points are projected through the canvas's camera onto the canvas's
// reference resolution. Lives with the battle UI root; main thread only.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Camera.h"
#include "engine/Core/Coroutine.h"

#include "game/data/Currency.h"

class ShootView;
class CrownAccessInfo;
class ComboItem;
class TargetObject;

class FightFloatingWordContrl : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("combo", combo);
    v("energon", energon);
    v("targetLogo", targetLogo);
    v("view", view);
  }

  void Start() override;

  void FloatingTargetLogo(ShootView* view, glm::vec3 hit);
  // A currency word from the text pool over the target's arrow root (its own position without
  // one); nothing when no word can be made.
  void FloatingWords(const Currency& currency, TargetObject* target);
  // The first idle combo word, else a new copy of the combo template, played at the hit.
  void FloatingWordsWithCombo(glm::vec3 hit);
  // An energy orb over the hit, flown into the crown widget's next slot after its clip, while
  // the player's combo is at most the level's crown power and above the slots already filled.
  void FloatingEnergon(ShootView* view, glm::vec3 hit);
  // The transform's displayed rotation (local Euler angles, degrees).
  static glm::vec3 GetInspectorRotationValueMethod(const engine::Transform* transform);
  // The logo's world point for a hit, from the shooter's local Euler angles (degrees) and its
  // distance to the hit.
  static glm::vec3 LogoPoint(glm::vec3 hit, glm::vec3 shooterEuler, float distance);
  // Local position under this component of a world point: the viewport point scaled to the
  // canvas's reference resolution, centred.
  glm::vec3 Project(glm::vec3 world) const;

  std::string name;  // not used
  engine::Ref<engine::GameObject> combo, energon, targetLogo;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<ShootView> view;
  float width = 0.0f, height = 0.0f;
  std::vector<engine::Ref<ComboItem>> comboItemList;  // idle combo tips, handed back by each tip

 private:
  void ReadCanvas();
  engine::Routine FlyTargetLogo(engine::Ref<engine::GameObject> logo, engine::Ref<CrownAccessInfo> crown,
                                glm::vec3 point, float seconds);
  void FlyEnergon(engine::Ref<engine::GameObject> orb, engine::Ref<CrownAccessInfo> crown);
};
