#pragma once
// The prompt over an explosive target: half a second after OnInit it enters ("Blasting-
// PromptEnterAni", then "BlastingPromptCycleAni" on repeat) and stands 0.5 above the target's
// shape every frame until the target explodes, when it removes itself.
#include <glm/vec3.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

class TargetObject;

class BlastingPromptCtrl : public engine::Component {
 public:
  static constexpr const char* BlastingPromptEnterAni = "BlastingPromptEnterAni";
  static constexpr const char* BlastingPromptCycleAni = "BlastingPromptCycleAni";
  static constexpr float ENTER_DELAY = 0.5f;  // seconds after OnInit
  static constexpr float ABOVE = 0.5f;        // world units over the followed point

  template <class V>
  void Visit(V& v) {
    v("mAni", mAni);
    v("blastTrans", blastTrans);
    v("goRoot", goRoot);
  }

  void LateUpdate() override;
  void OnDestroy() override;

  void OnInit(TargetObject* target);
  void OnExplode();

  engine::Ref<engine::Animation> mAni;
  engine::Ref<engine::Transform> blastTrans;
  bool isEnter = false;
  engine::Ref<engine::GameObject> goRoot;

 private:
  void Enter();
  void Cycle();

  engine::Coroutine enterCall_, cycleCall_;
};
