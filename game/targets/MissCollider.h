#pragma once
// The miss catcher: a collider far behind the round's targets so that a shot passing every
// target still strikes something. One per battlefield; the target manager places it.
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/core/RunState.h"

class MissCollider : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}

  // The catcher, made from "Prefabs/Battle/MissingFire" when none lives; null (logged) when the
  // template does not load or has no MissCollider.
  static MissCollider* ctorOne();
  // Keeps its local x and y, goes under parent, and stands at local z = distace + add_value.
  void SetEnvs(float distace, float add_value, engine::Transform* parent);

  void Awake() override { trans = GetTransform(); }

  engine::Ref<engine::Transform> trans;
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    engine::Ref<engine::GameObject> _go{};
  };
  static engine::Ref<engine::GameObject>& _go() { return RunState::Get<RunValues>()._go; }
};
