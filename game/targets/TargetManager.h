#pragma once
// LEAST FORM, until the targets land: the real-target query of a round that the wave HUD's
// data needs, and the centre and radius the aim controller reads. With no targets built yet
// every round has none.
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"

class TargetObject : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  // The aim controller's nearest-target search reads these two.
  float radius() const { return 1.8f; }
  engine::Transform* transCenter() const { return GetTransform(); }
};

class TargetManager {
 public:
  // The round's live real targets in round order; empty for an unknown round.
  std::vector<TargetObject*> foundRealTarget(std::int32_t) const { return {}; }
};
