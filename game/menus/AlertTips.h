#pragma once
// A one-line alert made from "Unpack/AlertTips" where a screen asks for it (the weapon
// strengthen screen): it plays "TipsAnimation" at speed 0.3 and destroys itself one second of
// game time after its first Show; a later Show while the clip plays only changes the text.
#include <glm/vec3.hpp>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Text.h"

class AlertTips : public engine::Component {
 public:
  static constexpr const char* path = "Unpack/AlertTips";
  static constexpr const char* clipName = "TipsAnimation";
  static constexpr float lifeSeconds = 1.0f;
  static constexpr float clipSpeed = 0.3f;

  template <class V>
  void Visit(V& v) {
    v("tipsContent", tipsContent);
    v("mAnimation", mAnimation);
  }

  // A new alert at the position; null (the error logged by the loader) when the template is
  // missing.
  static AlertTips* ShowTips(const std::string& content, glm::vec3 position);
  void Show(const std::string& content);
  void OnDestroy() override;

  engine::Ref<engine::Text> tipsContent;
  engine::Ref<engine::Animation> mAnimation;

 private:
  void DestroySelf();
  engine::Coroutine cor;
};
