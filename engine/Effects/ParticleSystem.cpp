/*
 * Steps each particle system through time: live particles age and move, then the emission clock
 * runs on through its cycles and spawns what the rate and the bursts owe. Play, Stop, Pause and
 * Simulate only set the playing, emitting and paused flags and the clock, which StepSelf reads to
 * decide how much of a step applies. Enabled systems enter a shared live list, which the frame
 * hook at the end walks with both scaled and unscaled time.
 */
#include "engine/Effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Platform/LiveList.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
// Whole cycles played one by one in a single step before the rest is skipped.
constexpr int kMaxCyclesPerStep = 1000;

using Live = LiveList<ParticleSystem>;
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
  if (!withChildren || !GetGameObject()) return {this};
  std::vector<ParticleSystem*> all = GetGameObject()->GetComponentsInChildren<ParticleSystem>(true);
  // The system itself is always part of the result, even if the search did not return it.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : WithChildren(withChildren)) p->PlaySelf();
}

void ParticleSystem::PlaySelf() {
  if (paused_) {
    // Playing a paused system resumes it where it was.
    paused_ = false;
    return;
  }
  // A system that has finished emitting but still has particles passes this check and starts a new
  // run; its old particles stay and live out their time.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  delayLeft_ = std::max(0.0f, main.startDelay);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : WithChildren(withChildren)) {
    // With StopEmitting the particles are kept, and StepSelf goes on ageing and moving them, since
    // it does so before it looks at playing_.
    p->emitting_ = false;
    p->playing_ = false;
    p->paused_ = false;
    p->time_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : WithChildren(withChildren)) {
    // An idle, empty system is left unpaused, because PlaySelf would otherwise only clear the flag
    // and not start it.
    if (p->playing_ || !p->particles_.empty()) {
      p->paused_ = true;
    }
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : WithChildren(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* p : WithChildren(withChildren)) {
    if (restart) {
      p->particles_.clear();
      // Both flags must be down before PlaySelf, which would otherwise return early without
      // resetting the clock, the carry and the delay.
      p->playing_ = false;
      p->paused_ = false;
      p->PlaySelf();
    } else if (!p->playing_) {
      p->PlaySelf();
    }
    p->StepSelf(std::max(0.0f, t));
    // Simulate leaves the system paused at the simulated time, as a preview would.
    p->paused_ = true;
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  auto alive = [](const ParticleSystem* p) {
    // A system still waiting out its start delay counts as alive, as emitting_ is set from the
    // moment it plays.
    return (p->playing_ && p->emitting_) || !p->particles_.empty();
  };
  if (alive(this)) return true;
  if (!withChildren || !GetGameObject()) return false;
  for (const ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
    if (alive(p)) return true;
  }
  return false;
}

// NaN is replaced first because std::clamp would let it through.
void ParticleSystem::SetTime(float t) { time_ = std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, main.duration); }

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  // A negative count takes the whole input, and a count beyond its size is cut to it.
  const std::size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<std::size_t>(count));
  particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::Spawn(int count) {
  if (count <= 0) return;
  // Particles over the limit are dropped, not owed for later: with 995 of 1000 alive, a request
  // for 10 adds 5. The floor of zero matters because SetParticles can leave more than maxParticles
  // alive.
  const int room = std::max(0, main.maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  glm::vec3 origin{0, 0, 0}, forward{0, 0, 1};
  if (Transform* t = GetGameObject() ? GetTransform() : nullptr) {
    origin = t->GetPosition();
    forward = t->GetForward();
  }
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = forward * main.startSpeed;
    p.remainingLifetime = p.startLifetime = main.startLifetime;
    p.startSize = main.startSize;
    if (p.remainingLifetime > 0.0f) particles_.push_back(p);
  }
}

void ParticleSystem::StepSelf(float dt) {
  if (paused_ || dt <= 0.0f) return;
  // Live particles age and move first; the ones born in this step start fresh.
  for (auto& p : particles_) {
    p.remainingLifetime -= dt;
    // Velocity is updated before position, so the new speed already counts in this step: from
    // rest, with a modifier of 1 and dt 0.1, the y speed becomes -0.981 and the particle drops
    // 0.0981.
    p.velocity += kGravity * main.gravityModifier * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
  if (!playing_) return;
  float left = dt;
  // Only the part of the step beyond the delay emits: a delay of 0.3 and a step of 0.5 leave 0.2.
  if (emitting_ && delayLeft_ > 0.0f) {
    const float waited = std::min(delayLeft_, left);
    delayLeft_ -= waited;
    left -= waited;
  }
  // The floor keeps every cycle longer than zero, so the loop below makes progress and fmod never
  // divides by zero.
  const float duration = std::max(main.duration, 1e-4f);
  int cycles = 0;
  while (emitting_ && left > 0.0f) {
    const float from = time_;
    // A span never crosses the end of a cycle. With duration 5, clock 4 and 3 seconds left, the
    // first pass covers 1 second, the clock wraps to 0, and the second pass covers the other 2.
    const float span = std::min(left, duration - from);
    const float to = from + span;
    int born = 0;
    if (emission.enabled) {
      // The fraction carries over, so the rate holds at any step length: at 10 per second, a span
      // of 0.25 gives 2.5, bearing 2 and keeping 0.5, and the next such span reaches 3.0 and bears
      // 3.
      emitCarry_ += emission.rateOverTime * span;
      const float whole = std::floor(emitCarry_);
      emitCarry_ -= whole;
      born += static_cast<int>(whole);
      for (const auto& b : emission.bursts) {
        // A burst at the cycle's start fires when the cycle starts.
        if (b.time >= from && (b.time < to || (b.time == 0.0f && from == 0.0f))) born += b.count;
      }
    }
    Spawn(born);
    time_ = to;
    left -= span;
    if (time_ >= duration) {
      if (main.loop && ++cycles < kMaxCyclesPerStep) {
        time_ = 0.0f;
      } else if (main.loop) {
        // Past the cycle limit the remaining cycles emit nothing, but the clock still lands at the
        // matching point within a cycle.
        time_ = std::fmod(left, duration);
        left = 0.0f;
      } else {
        time_ = duration;
        emitting_ = false;
      }
    }
  }
  // A finished, non-looping system stops once its last particle is gone.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

// A simulation speed of zero or below freezes the system, particles included, because StepSelf
// ignores steps that are not positive.
void ParticleSystem::Advance(float dt) { StepSelf(dt * main.simulationSpeed); }

void ParticleSystem::OnEnable() {
  Live::Add(this);
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // Clearing all state here means that playOnAwake begins a fresh run at the next enable. Children
  // are left alone.
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  Live::Remove(this);
}

void ParticleSystem::AdvanceAll(float scaledDt, float unscaledDt) {
  const std::vector<Ref<ParticleSystem>> snapshot = Live::Snapshot();
  for (const auto& r : snapshot) {
    ParticleSystem* p = r.Get();
    // The snapshot holds references, so a system that is gone resolves to null and is passed over.
    if (!p || !p->IsActiveAndEnabled()) continue;
    p->Advance(p->main.useUnscaledTime ? unscaledDt : scaledDt);
  }
}

void areas::ParticlesFrame() { ParticleSystem::AdvanceAll(Time::GetDeltaTime(), Time::GetUnscaledDeltaTime()); }
void areas::ParticlesStop() { Live::Clear(); }

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT(engine::ParticleSystem, "ParticleSystem")
