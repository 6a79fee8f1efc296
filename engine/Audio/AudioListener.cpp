/*
 * Guards and resets the volume and pause that all sources share; a NaN volume becomes 0, since
 * std::clamp would pass it through.
 */
#include "engine/Audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflect/ComponentFactory.h"

namespace engine {

void AudioListener::SetVolume(float v) { volume_ = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f); }

void AudioListener::Reset() {
  volume_ = 1.0f;
  pause_ = false;
}

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT(engine::AudioListener, "AudioListener")
