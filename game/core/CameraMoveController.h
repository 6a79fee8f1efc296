#pragma once
// The level-authoring camera of a scene set-up: in the game it removes itself as soon as it is
// created, so only its settings remain readable in templates. GetAspectFromFov is what play
// uses of it: the depth scale of targets for a level's field of view.
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

class CameraMoveController : public engine::Component {
 public:
  float moveSpeed = 20.0f;
  float rotateSpeed = 20.0f;
  float personHeight = 10.0f;
  std::string mTargetId;
  std::string mFov = "50";
  std::string mShadowHeigh = "影子高度";
  float fovAspect = 1.0f;
  std::string tipContent;
  bool mShowGui = false;
  engine::Ref<engine::Transform> mTargetGroup;
  glm::vec3 offsetVec{0.0f};
  int mLevelID = 0;
  int saveTargetIndex = 0;
  int lastTargetGroupID = 0;

  template <class V>
  void Visit(V& v) {
    v("moveSpeed", moveSpeed);
    v("rotateSpeed", rotateSpeed);
    v("personHeight", personHeight);
    v("mTargetId", mTargetId);
    v("mFov", mFov);
    v("mShadowHeigh", mShadowHeigh);
    v("fovAspect", fovAspect);
    v("tipContent", tipContent);
    v("mShowGui", mShowGui);
    v("mTargetGroup", mTargetGroup);
    v("offsetVec", offsetVec);
    v("mLevelID", mLevelID);
    v("saveTargetIndex", saveTargetIndex);
    v("lastTargetGroupID", lastTargetGroupID);
  }

  void Awake() override;

  // tan 25° / tan(destFov / 2): 1 at 50°, above 1 for narrower views; 1 for 0.
  static float GetAspectFromFov(std::int32_t destFov);
  // Distance-sign objects carry an at sign in their name.
  static bool IsDistancesign(std::string_view name);
};
