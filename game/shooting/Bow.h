#pragma once
// The bow or gun body of the rig: the crosshair mount, the arrow now placed on it (set by the
// shooter) and the flight-time helper. Lives on the bow model, kept across battles.
#include <glm/vec3.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

class ArrowObject;

class Bow : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("mTransCrossHair", mTransCrossHair);
  }

  engine::Transform* trans_CrossFire() const { return mTransCrossHair.Get(); }
  // The clip component of the descendant "anim_node" (depth first), or null.
  engine::Animation* animNode() const;
  // Seconds from start to dest at velocity (units per second); infinite for a velocity of ~0.
  static float GetTotalFlightTime(glm::vec3 start, glm::vec3 dest, float velocity);

  engine::Ref<engine::Transform> mTransCrossHair;
  engine::Ref<ArrowObject> arrowObj;
  static constexpr float MAX_DISTANCE = 100.0f;
};
