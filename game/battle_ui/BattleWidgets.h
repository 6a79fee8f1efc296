#pragma once
// LEAST FORMS, until the battle HUD lands: the widgets of the battle view that the battle
// mediator calls, under their real names. They record what they were asked to show and show
// nothing; the HUD code replaces this file.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class ShootView;
class TargetObject;

// The battle's target counter: one sign per real target of the wave.
class TargetStateContrlUI : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  // Marks that target's sign as destroyed.
  void OnTargetDie(TargetObject* target) { diedTargets.emplace_back(target); }
  std::vector<engine::Ref<TargetObject>> diedTargets;
};

// Floating words and logos over the battle view.
class FightFloatingWordContrl : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  // Flies a target logo from the hit point to the score view's crown info.
  void FloatingTargetLogo(ShootView*, glm::vec3 hitPosition) { logoPositions.push_back(hitPosition); }
  std::vector<glm::vec3> logoPositions;
};
