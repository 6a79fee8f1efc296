#pragma once
// The launch point of a laser-sight attachment on a weapon model.
#include <cstdint>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

class InfraredRayContrl : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("launchingPoint", launchingPoint);
  }
  static constexpr const char* IR1 = "LaserSight_01";
  static constexpr const char* IR2 = "LaserSight_02";

  // A named sight puts the launch point at local z 0 (x and y kept).
  void SetIRLaunchPoint(std::int32_t weaponID, const std::string& iRName);
  float GetCurrIROffset(const std::string&, std::int32_t) const { return 0.0f; }

  engine::Ref<engine::Transform> launchingPoint;
};
