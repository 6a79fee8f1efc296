#pragma once
// What an Animator plays: a controller graph, possibly with some of its clips replaced. The
// graph itself is always an AnimatorController; an override controller answers with its
// base's graph and its own clips.
#include <vector>

#include "engine/Core/Object.h"

namespace engine {

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController : public Object {
 public:
  // The graph the animator runs; null when there is none (an override without a base).
  virtual const AnimatorController* GetGraph() const = 0;
  // The clip to play where the graph names `clip` (null stays null).
  virtual AnimationClip* ResolveClip(AnimationClip* clip) const = 0;
  // Every clip the graph plays, after replacement, in state order, without repeats.
  std::vector<AnimationClip*> GetAnimationClips() const;
};

}  // namespace engine
