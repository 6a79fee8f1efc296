#pragma once
// The small steps the breaking and falling behaviours share: the model root of a target, the
// randomised throw direction of a piece, switching a target's own model off, opening a body to
// physics, and the sound test they all use. Free functions; no state.
#include <glm/vec3.hpp>

namespace engine {
class Component;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine
class TargetObject;

namespace targetpieces {

// The node carrying the target's TargetData (its template root); null without a node.
engine::Transform* ModelRoot(const TargetObject* target);
// The model root of the target, else of its father when it hangs on one: the node a burst
// takes its forward from. `target` may be null (then null).
engine::Transform* OwnOrFatherModelRoot(const TargetObject* target, bool preferFather);

// main + r1 x second + r2 x third with r1 uniform in [r1Min, r1Max] and r2 in [-r2Span, r2Span]
// (drawn in that order from the run's generator).
glm::vec3 Spread(glm::vec3 main, glm::vec3 second, glm::vec3 third, float r1Min, float r1Max, float r2Span);

// Disables the object's own renderer and collider and makes its own body kinematic (each when
// present).
void SwitchOffOwnModel(engine::GameObject* go);

// The body leaves kinematic control; with `gravity` it also falls. Zeroes its velocities when
// asked. Null: nothing.
void OpenBody(engine::Rigidbody* body, bool gravity, bool zeroVelocity);

// Sound effects are on (the player's mute flags do not include sound effects).
bool SoundOn();

}  // namespace targetpieces
