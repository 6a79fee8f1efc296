#pragma once
// Marks one bone of a ragdoll: the object carries the bone's Rigidbody and collider. `index`
// tells the parts apart (hit zones name them); `parent` is the bone body this one hangs
// from (empty for the root bone), joined by a ball joint at this bone's origin whose swing
// and twist limits are given in degrees (twist about the bone's own x axis).
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace engine {

class Rigidbody;

class RagdollBodyPart : public Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("index", index);
    v("parent", parent);
    v("swing", swing);
    v("twist", twist);
  }

  int index = 0;
  Ref<Rigidbody> parent;
  float swing = 45.0f;
  float twist = 30.0f;

  // The Rigidbody on this part's object, or null.
  Rigidbody* GetBody() const;
};

}  // namespace engine
