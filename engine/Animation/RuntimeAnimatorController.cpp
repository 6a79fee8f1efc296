/*
 * Gathers a controller's clips by walking each layer's states and passing each clip through
 * ResolveClip.
 */
#include "engine/Animation/RuntimeAnimatorController.h"

#include <algorithm>

#include "engine/Animation/AnimatorController.h"

namespace engine {

std::vector<AnimationClip*> RuntimeAnimatorController::GetAnimationClips() const {
  std::vector<AnimationClip*> out;
  const AnimatorController* graph = GetGraph();
  if (!graph) return out;
  for (const auto& layer : graph->layers) {
    for (const auto& state : layer.states) {
      AnimationClip* clip = ResolveClip(state.clip.Get());
      // Compared after replacement, so two graph clips replaced by one clip are listed once.
      if (clip && std::find(out.begin(), out.end(), clip) == out.end()) out.push_back(clip);
    }
  }
  return out;
}

}  // namespace engine
