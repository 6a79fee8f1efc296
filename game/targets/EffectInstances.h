#pragma once
// Helpers for the short-lived effect copies the special targets make: play every particle
// system of a copy, destroy it on scaled game time, and the target sounds that ring only
// while sound effects are on.
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace engine {
class AudioSource;
}

namespace effectinstances {

// Plays every particle system of `go` and its descendants (inactive ones included); the
// longest main duration among them in seconds, 0 when there is none or `go` is null.
float PlayParticles(engine::GameObject* go);
// Destroys `go` after `seconds` of scaled game time (at least one frame); nothing when null.
void DestroyLater(engine::GameObject* go, float seconds);
// Plays or stops the source when it is set and sound effects are on.
void PlayIfSoundOn(engine::AudioSource* source);
void StopIfSoundOn(engine::AudioSource* source);
// One of the sources chosen uniformly, played when sound effects are on; nothing when empty.
void PlayOneIfSoundOn(const std::vector<engine::Ref<engine::AudioSource>>& sources);

}  // namespace effectinstances
