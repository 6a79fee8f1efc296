#pragma once
// Makes the light-probe intensity ("_LightProbeInt") of the own mesh renderer's shared material
// blink: it rises for the first `blinkTime` of every second of game time and falls for the
// rest, between `from` and `to`.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"

class TransformLightProbPower : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("blinkTime", blinkTime);
    v("from", from);
    v("to", to);
  }

  void Start() override;
  void Update() override;

  engine::Ref<engine::Material> mMat;
  float blinkTime = 0.5f;
  float from = 0.4f;
  float to = 0.7f;
  float mLastUpdateTime = 0.0f;
  float t = 0.0f;
};
