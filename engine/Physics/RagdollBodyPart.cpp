/*
 * Looks the bone's Rigidbody up afresh on each call, so the part caches no pointer to go stale.
 */
#include "engine/Physics/RagdollBodyPart.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflect/ComponentFactory.h"

namespace engine {

BOLTMERE_REGISTER_COMPONENT(RagdollBodyPart, "RagdollBodyPart")

Rigidbody* RagdollBodyPart::GetBody() const { return GetComponent<Rigidbody>(); }

}  // namespace engine
