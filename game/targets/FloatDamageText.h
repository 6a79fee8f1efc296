#pragma once
// A damage text that floats over a target: stands 3 above the given point while its clip
// plays, then rises 3 more in half a second and hides. The drop-down targets' landing asks for
// one through SetContent, which shows nothing. Main thread; the pending rise is cancelled when
// the text is destroyed.
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationCurve.h"
#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Tween/Tweener.h"

class ShootResult;
class ShootData;
class TargetObject;

class FloatDamageText : public engine::Component {
 public:
  static constexpr const char* FloatDamageTextAnimation = "FloatDamageTextAnimation";
  static constexpr float STAND_UP = 3.0f;     // above the point while the clip plays
  static constexpr float RISE = 3.0f;         // further up afterwards
  static constexpr float RISE_SECONDS = 0.5f;
  static constexpr float AFTER_CLIP = 0.1f;   // seconds between the clip's end and the rise

  struct Rgba {
    std::uint8_t r, g, b, a;
  };
  static constexpr Rgba redCol{242, 34, 64, 255};
  static constexpr Rgba whiteCol{242, 242, 242, 255};
  static constexpr Rgba grayCol{121, 121, 121, 255};
  static constexpr Rgba yellowCol{238, 228, 0, 255};

  template <class V>
  void Visit(V& v) {
    v("animationCurve", animationCurve);
    v("mTrans", mTrans);
    v("floatTextTemplate", floatTextTemplate);
    v("critImg", critImg);
    v("mAni", mAni);
  }

  void OnDestroy() override;

  // The battle HUD's damage text for a target; shows nothing.
  static void SetContent(const std::string& message, glm::vec3 position, engine::Transform* target);

  void Init(const ShootResult* result, const ShootData* shot, TargetObject* target);
  void InitContent(const std::string& message);
  void PlayFloatTextAni(glm::vec3 position);

  engine::AnimationCurve animationCurve;
  engine::Ref<TargetObject> targetObj;
  engine::Ref<engine::Transform> mTrans;
  engine::Ref<engine::GameObject> floatTextTemplate;
  engine::Ref<engine::SpriteRenderer> critImg;
  engine::Ref<engine::Animation> mAni;

 private:
  void RiseAndHide();
  engine::Transform* Trans() const;

  engine::Coroutine mDelayCall;
  engine::TweenHandle rise_;
};
