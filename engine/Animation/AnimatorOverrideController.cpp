#include "engine/Animation/AnimatorOverrideController.h"

#include "engine/Animation/AnimationClip.h"

namespace engine {

const AnimatorController* AnimatorOverrideController::GetGraph() const {
  RuntimeAnimatorController* base = base_.Get();
  // An override of an override is resolved through the chain; a cycle cannot be built since
  // a controller can only name one that already exists.
  return base ? base->GetGraph() : nullptr;
}

AnimationClip* AnimatorOverrideController::ResolveClip(AnimationClip* clip) const {
  if (!clip) return nullptr;
  // Matched by the graph's own clip, so that an override of an override replaces the same
  // slots as its base.
  if (AnimationClip* replacement = Get(clip->GetName())) return replacement;
  RuntimeAnimatorController* base = base_.Get();
  return base ? base->ResolveClip(clip) : clip;
}

AnimationClip* AnimatorOverrideController::Get(const std::string& originalName) const {
  for (const auto& [name, clip] : overrides_) {
    if (name == originalName) return clip.Get();
  }
  return nullptr;
}

void AnimatorOverrideController::Set(const std::string& originalName, AnimationClip* clip) {
  for (auto it = overrides_.begin(); it != overrides_.end(); ++it) {
    if (it->first == originalName) {
      if (clip)
        it->second = clip;
      else
        overrides_.erase(it);
      return;
    }
  }
  if (clip) overrides_.emplace_back(originalName, Ref<AnimationClip>(clip));
}

std::vector<std::pair<AnimationClip*, AnimationClip*>> AnimatorOverrideController::GetOverrides() const {
  std::vector<std::pair<AnimationClip*, AnimationClip*>> out;
  RuntimeAnimatorController* base = base_.Get();
  if (!base) return out;
  for (AnimationClip* original : base->GetAnimationClips()) {
    out.emplace_back(original, Get(original->GetName()));
  }
  return out;
}

}  // namespace engine
