/*
 * Wraps clip animation components so that callers can skip the checks for null components and
 * unknown states. Pausing and resuming work through one per-run map from state name to speed:
 * SafePause fills it and SafeResumeWithRemain reads it. The resets put a clip back at its start,
 * and ResetPlay builds on the named one.
 */
#include "game/core/OrrinAnimUtility.h"

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/AnimationState.h"
#include "game/core/RunState.h"

namespace {
// The speeds the run's paused clips had, by state name.
struct PausedSpeeds {
  std::map<std::string, float> status;
};
}  // namespace

std::map<std::string, float>& OrrinAnimUtility::Status() { return RunState::Get<PausedSpeeds>().status; }

float OrrinAnimUtility::SafePlay(engine::Animation* animation, const std::string& name) {
  if (!animation) return 0;
  // The named state wins; the default clip is tried only when no state has that name.
  if (engine::AnimationState* state = animation->GetState(name)) {
    animation->Play(name);
    return state->GetLength();
  }
  if (engine::AnimationClip* clip = animation->GetClip()) {
    animation->Play();
    // The length comes from the state bearing the clip's name, or from the clip itself when there
    // is none.
    if (engine::AnimationState* state = animation->GetState(clip->GetName())) return state->GetLength();
    return clip->length;
  }
  return 0;
}

void OrrinAnimUtility::SafeStop(engine::Animation* animation) {
  if (animation) animation->Stop();
}

void OrrinAnimUtility::SafePause(engine::Animation* animation) {
  if (!animation) return;
  for (const auto& state : animation->GetStates()) {
    // The speed has to be saved before the next line overwrites it with 0.
    Status()[state->GetName()] = state->speed;
    state->speed = 0;
  }
}

void OrrinAnimUtility::SafeResume(engine::Animation* animation) { SafeResumeWithRemain(animation); }

float OrrinAnimUtility::SafeResumeWithRemain(engine::Animation* animation) {
  if (!animation) return 0;
  float remain = 0;
  for (const auto& state : animation->GetStates()) {
    auto it = Status().find(state->GetName());
    // States with no remembered speed keep their current one and do not affect the result. Entries
    // stay in the map after a resume.
    if (it == Status().end()) continue;
    state->speed = it->second;
    // A state of length 2.0 at time 0.5 gives 1.5, whatever its speed; each later restored state
    // replaces the value.
    remain = state->GetLength() - state->GetTime();
  }
  return remain;
}

std::optional<std::string> OrrinAnimUtility::SafeFirst(engine::Animation* animation) {
  // The emptiness test must precede front(), which is undefined on an empty container.
  if (!animation || animation->GetStates().empty()) return std::nullopt;
  return animation->GetStates().front()->GetName();
}

void OrrinAnimUtility::SetSpeed(engine::Animation* animation, const std::string& name, float speed) {
  if (!animation) return;
  if (auto* state = animation->GetState(name)) state->speed = speed;
}

void OrrinAnimUtility::SetWrapMode(engine::Animation* animation, const std::string& name, engine::WrapMode mode) {
  if (!animation) return;
  if (auto* state = animation->GetState(name)) state->wrapMode = mode;
}

bool OrrinAnimUtility::HasClip(engine::Animation* animation, const std::string& name) {
  return animation && animation->GetState(name) != nullptr;
}

void OrrinAnimUtility::Reset(engine::Animation* animation) {
  if (!animation || !animation->GetClip()) return;
  // Play precedes Sample so that the clip is active when its pose is taken, and Stop follows so
  // that it does not run on.
  animation->Rewind();
  animation->Play();
  animation->Sample();
  animation->Stop();
}

void OrrinAnimUtility::Reset(engine::Animation* animation, const std::string& name) {
  // An unknown name returns before anything is touched, so a clip already playing is not
  // disturbed.
  if (!animation || !animation->GetState(name)) return;
  animation->Rewind(name);
  animation->Play(name);
  animation->Sample();
  animation->Stop(name);
}

void OrrinAnimUtility::ResetPlay(engine::Animation* animation, const std::string& name) {
  if (!animation || !animation->GetState(name)) return;
  Reset(animation, name);
  // Reset leaves the clip stopped, so it has to be started again here.
  animation->Play(name);
}
