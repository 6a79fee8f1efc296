#pragma once
// A controller that runs another controller's graph with some clips replaced, matched by the
// original clip's name. Loaded from content (".controller.json" with "base" and "overrides")
// or built at run time.
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/RuntimeAnimatorController.h"
#include "engine/Core/Ref.h"
#include "engine/Resources/Resources.h"

namespace engine {

class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  AnimatorOverrideController() = default;
  explicit AnimatorOverrideController(RuntimeAnimatorController* base) : base_(base) {}

  RuntimeAnimatorController* GetRuntimeAnimatorController() const { return base_.Get(); }
  void SetRuntimeAnimatorController(RuntimeAnimatorController* base) { base_ = base; }

  const AnimatorController* GetGraph() const override;
  AnimationClip* ResolveClip(AnimationClip* clip) const override;

  // The replacement for the clip named `originalName`, or null when none is set.
  AnimationClip* Get(const std::string& originalName) const;
  // Sets (or with null removes) the replacement for the clip named `originalName`.
  void Set(const std::string& originalName, AnimationClip* clip);
  int overridesCount() const { return static_cast<int>(overrides_.size()); }
  // (original clip, replacement or null) for every clip of the base graph.
  std::vector<std::pair<AnimationClip*, AnimationClip*>> GetOverrides() const;

 private:
  Ref<RuntimeAnimatorController> base_;
  std::vector<std::pair<std::string, Ref<AnimationClip>>> overrides_;
};

// Controllers of both kinds live in ".controller.json" files and load as
// RuntimeAnimatorController; asking for one kind gives that kind or null with a warning.
template <>
AnimatorOverrideController* Resources::Load<AnimatorOverrideController>(std::string_view path);
template <>
AnimatorController* Resources::Load<AnimatorController>(std::string_view path);

}  // namespace engine
