#pragma once
// An arrow's trail effect: a DelayDisable that also switches its trail renderer on while it
// plays, and can play under a parent node (the arrow's head) instead of at a position.
#include "engine/Render/TrailRenderer.h"
#include "game/targets/DelayDisable.h"

namespace engine {
class Transform;
}

class ArrowFxDelay : public DelayDisable {
 public:
  template <class V>
  void Visit(V& v) {
    DelayDisable::Visit(v);
    v("mRenderer", mRenderer);
  }

  // Under `parent` (local pose kept, parent's layer taken), systems played with the stop
  // scheduled, trail on.
  void PlayEff(engine::Transform* parent);
  // As the base effect at the world position, then trail on.
  void PlayEff(glm::vec3 position, const ShootData* shot, bool local) override;
  // As the base effect, then trail off.
  void StopEff() override;

  engine::Ref<engine::TrailRenderer> mRenderer;
};
