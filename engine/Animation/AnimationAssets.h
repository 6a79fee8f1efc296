#pragma once
// Reads the animation assets of the content pack: clips (".clip.json") and controllers
// (".controller.json", an AnimatorController graph or, with "base", an
// AnimatorOverrideController). Both controller kinds load as RuntimeAnimatorController:
// Resources::Load<RuntimeAnimatorController>(path), then cast to the kind needed. The
// loaders are registered with Resources at start-up; the formats are in README.md.
#include <memory>
#include <string>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/RuntimeAnimatorController.h"

namespace engine {

class AnimationAssets {
 public:
  // Null with `error` naming the member at fault.
  static std::unique_ptr<AnimationClip> ParseClip(const std::string& text, std::string& error);
  // Clip paths are loaded through Resources.
  static std::unique_ptr<RuntimeAnimatorController> ParseController(const std::string& text,
                                                                    std::string& error);
};

}  // namespace engine
