#pragma once
// The level flow's enter-button controller: entering has no effect of its own; PlayAni plays a
// clip once or, looped, again every clip length + interval seconds (scaled time) for as long as
// the animation lives.
#include <cstdint>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace KT::Data {
class PlayerProxy;
}

class GameEnterCtrl : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("btn_Enter", btn_Enter);
    v("loadScene", loadScene);
    v("text", text);
    v("mAnim", mAnim);
  }

  static constexpr const char* UNLOCK_ENTER_BTN = "UNLOCK_ENTER_BTN";
  static constexpr std::int32_t btnUnlockLv = 20;
  static constexpr std::int32_t btnShowLv = 15;
  static constexpr const char* LOCKED_ANI = "BtnEnterLocked";
  static constexpr const char* ON_UNLOCK = "BtnEnterOnUnlock";
  static constexpr const char* UNLOCKED = "BtnEnterUnlocked";

  void OnEnter() {}
  void OnLevelEnter() {}
  static void PlayAni(engine::Animation* animation, const std::string& clipName, float interval, bool loop);

  engine::Ref<engine::Button> btn_Enter;
  std::string loadScene;
  engine::Ref<engine::Text> text;
  std::int32_t curLevel = 0;
  engine::Ref<engine::Animation> mAnim;
  KT::Data::PlayerProxy* pProxy = nullptr;
};
