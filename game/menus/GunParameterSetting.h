#pragma once
// On a weapon display model: a rest pose and a target pose set in the template; the rest pose
// is put back whenever the component is enabled or disabled, and the after-battle reward panel
// reads the target pose to turn the reward weapon.
#include <glm/vec3.hpp>

#include "engine/Core/Component.h"

class GunParameterSetting : public engine::Component {
 public:
  struct TransformData {
    glm::vec3 localPosition{0.0f};
    glm::vec3 localRotateAngle{0.0f};  // Euler degrees
    glm::vec3 localScale{1.0f};
    template <class V>
    void Visit(V& v) {
      v("localPosition", localPosition);
      v("localRotateAngle", localRotateAngle);
      v("localScale", localScale);
    }
  };

  template <class V>
  void Visit(V& v) {
    v("s_currentData", s_currentData);
    v("s_targetData", s_targetData);
  }

  TransformData currentData() const { return s_currentData; }
  TransformData targetData() const { return s_targetData; }

  void OnEnable() override { ResetTransformData(); }
  void OnDisable() override { ResetTransformData(); }
  void ResetTransformData();

  TransformData s_currentData;
  TransformData s_targetData;
};
