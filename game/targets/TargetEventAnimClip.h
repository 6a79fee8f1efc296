#pragma once
// Loads a target's event clip from the asset cache: a list text "<Folder>#<clip>" names the clip
// <clip> in the bundle "TargetsEtc/<folder in lower case>". One per target node.
#include <string>

namespace engine {
class AnimationClip;
}
class CachedManager;

class TargetEventAnimClip {
 public:
  virtual ~TargetEventAnimClip() = default;
  // Null for an empty list text ("none" included), a list text without exactly one "#", a folder name
  // that would leave the bundle root, or an asset that is not a clip.
  virtual engine::AnimationClip* load(CachedManager* targetMgr, const std::string& SpecOne);

 protected:
  std::string Eff_Base = "TargetsEtc";
};
