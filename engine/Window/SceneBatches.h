#pragma once
// The camera-dependent geometry the scene renderer builds each frame on the CPU: particles as
// quads facing the camera and line / trail renderers as ribbons facing it, written as
// triangles into one float array (position, uv, colour per vertex) that is uploaded once per
// camera. Plain functions: no GL here.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Effects/ParticleSystem.h"

namespace engine::scene {

// Vertex layout of the batch buffer: position, uv, colour.
constexpr int BATCH_FLOATS = 9;

// One quad of its start size per particle, tinted by `tint`, its alpha fading with the
// lifetime it has left. `right` and `up` are the camera's unit axes.
void AppendParticles(const std::vector<ParticleSystem::Particle>& particles, const Color& tint, glm::vec3 right,
                     glm::vec3 up, std::vector<float>& out);

// A ribbon through `points` (world space) turned towards `eye`, its width and colour running
// from the first point's to the last's.
void AppendRibbon(const std::vector<glm::vec3>& points, float firstWidth, float lastWidth, const Color& firstColor,
                  const Color& lastColor, glm::vec3 eye, std::vector<float>& out);

}  // namespace engine::scene
