#pragma once
// A role target's health bar: instantiates "NEW_Prefabs/HaemalStrand" when the target is
// built, keeps it above the target facing the "Trackor" camera every frame and forwards
// counted hits to it. The bar goes with its target: destroyed when this component is.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"

class HaemalStrandInfo;

class RoleHaemalStrandCtrl : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("haemalStrandPos", haemalStrandPos);
    v("bonePoint", bonePoint);
  }

  static constexpr const char* path = "NEW_Prefabs/HaemalStrand";

  // Builds the bar for `life` (life - 1 segments, hidden). A missing template leaves the
  // target without a bar.
  void Init(int life);
  void OnBeingHit(int mCurrHp);
  void Update() override;
  void OnDestroy() override;

  engine::Ref<engine::Transform> hPTrans;
  engine::Ref<HaemalStrandInfo> haemalStrandInfo;
  engine::Ref<engine::Transform> haemalStrandPos;
  engine::Ref<engine::Camera> mCamera;
  engine::Ref<engine::Transform> bonePoint;
};
