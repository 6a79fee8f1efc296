#pragma once
// A particle effect as state: a clock, emission by rate and bursts over a duration (looping
// or not), and the live particles with their positions, velocities and lifetimes. Nothing is
// drawn; the counts and times are exact, so effects can be timed and inspected. Systems
// advance in frame step 8 by scaled time (or unscaled time when the main module says so)
// times the simulation speed. Calls "with children" reach every system below this object.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleSystemBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 0;

  template <class V>
  void Visit(V& v) {
    v("time", time);
    v("count", count);
  }
};

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;

    template <class V>
    void Visit(V& v) {
      v("duration", duration);
      v("loop", loop);
      v("playOnAwake", playOnAwake);
      v("startDelay", startDelay);
      v("startLifetime", startLifetime);
      v("startSpeed", startSpeed);
      v("startSize", startSize);
      v("gravityModifier", gravityModifier);
      v("simulationSpeed", simulationSpeed);
      v("useUnscaledTime", useUnscaledTime);
      v("maxParticles", maxParticles);
    }
  };

  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleSystemBurst> bursts;

    template <class V>
    void Visit(V& v) {
      v("enabled", enabled);
      v("rateOverTime", rateOverTime);
      v("bursts", bursts);
    }
  };

  struct Particle {
    glm::vec3 position{0, 0, 0};
    glm::vec3 velocity{0, 0, 0};
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float startSize = 1.0f;
  };

  MainModule main;
  EmissionModule emission;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Adds `count` particles at once (also while stopped).
  void Emit(int count);
  // Jumps the clock (and emission) forward by `t` seconds, optionally starting over first.
  void Simulate(float t, bool withChildren = true, bool restart = true);

  bool GetIsPlaying() const { return playing_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool isEmitting() const { return playing_ && emitting_; }
  // Alive while emitting or while particles remain, with children.
  bool IsAlive(bool withChildren = true) const;
  int GetParticleCount() const { return static_cast<int>(particles_.size()); }
  int particleCount() const { return GetParticleCount(); }
  // Seconds into the current cycle.
  float GetTime() const { return time_; }
  void SetTime(float t);

  // Copies of the live particles; SetParticles writes back the first `count` (positions,
  // velocities, lifetimes) and removes those with no lifetime left.
  int GetParticles(std::vector<Particle>& out) const;
  void SetParticles(const std::vector<Particle>& in, int count = -1);

  // Moves the system on by `dt` seconds of its own clock (before simulation speed).
  void Advance(float dt);

  template <class V>
  void Visit(V& v) {
    v("main", main);
    v("emission", emission);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Frame step 8 for every enabled system of live objects.
  static void AdvanceAll(float scaledDt, float unscaledDt);

 private:
  std::vector<ParticleSystem*> WithChildren(bool withChildren);
  void PlaySelf();
  void StepSelf(float dt);
  void Spawn(int count);

  std::vector<Particle> particles_;
  float time_ = 0.0f;       // seconds into the current cycle
  float delayLeft_ = 0.0f;  // start delay still to wait
  float emitCarry_ = 0.0f;  // fraction of a particle owed by the rate
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
};

}  // namespace engine
