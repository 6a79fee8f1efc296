#pragma once
// The battle HUD's wind indicator (on the battle UI root's "WindIndicator"): for each wind the
// battle view draws it pops up at windInitPos with the strength after buffs, the strength the
// buffs took away and an arrow turned into the wind, then shrinks into its resting place
// (anchor) at the top of the screen and stays there until the next wind. Lives with the
// battle UI root; all timing is game time, so a paused battle freezes the show.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Routine.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

class UIWind_Indicator : public engine::Component {
 public:
  enum class UIState : std::int32_t { None = 0, ChangeWind = 1, DisableWind = 2 };

  static constexpr float rad = 57.29578f;  // degrees per radian
  static constexpr const char* WindDisableAni = "WindDisableAni";

  template <class V>
  void Visit(V& v) {
    v("txt_WindNum", txt_WindNum);
    v("windChange", windChange);
    v("img_Indicator", img_Indicator);
    v("anchor", anchor);
    v("anchorInd", anchorInd);
    v("windInitPos", windInitPos);
    v("content", content);
    v("t_FadeIn", t_FadeIn);
    v("t_Scale", t_Scale);
    v("t_Move", t_Move);
    v("t_fadeOut", t_fadeOut);
    v("mAnimation", mAnimation);
  }

  // Hides the indicator (the battlefield and its targets are loaded).
  void OnInit();
  // A new wind of the round and the same after the player's wind buffs; a buffed wind of
  // length 0.01 or less leaves the indicator as it is.
  void showWindUI(glm::vec3 windVec, glm::vec3 windVecWithBuff);
  // As showWindUI, but the pop-up starts only from the resting state (numbers and arrow are
  // always updated).
  void showRemoveWindUI(glm::vec3 windVec, glm::vec3 windVecWithBuff);
  // From the resting state: back to windInitPos, "WindDisableAni", then back to rest.
  void DisableWind();
  // Length rounded to 2 decimals (ties to even), at least 0.1.
  static double GetWindNum(glm::vec3 v);
  // The arrow's z angle for a buffed wind (degrees).
  static float IndicatorAngle(glm::vec3 buffed);
  UIState GetState() const { return mState; }

  void OnDestroy() override;

  engine::Ref<engine::Text> txt_WindNum, windChange;
  engine::Ref<engine::Image> img_Indicator;
  engine::Ref<engine::Transform> anchor, anchorInd, windInitPos;
  glm::quat qua_indi{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::Transform> content;
  float t_FadeIn = 0.4f;
  glm::vec3 t_Scale{1.1f, 1.1f, 1.1f};
  float t_Move = 0.3f;
  float t_fadeOut = 0.1f;  // seconds of the shrink into the resting place
  engine::Ref<engine::Animation> mAnimation;
  engine::TweenHandle ltd, ltdRemoveWind;

 private:
  bool Prepare(glm::vec3 windVec, glm::vec3 windVecWithBuff);
  void ResetUI();
  void SetWindNum(glm::vec3 windVec, glm::vec3 windVecWithBuff);
  void SetIndicator(glm::vec3 buffed);
  void StartShow();
  engine::Routine ShowRoutine();
  void FadeIn();
  void FadeOut();
  void Move2Up();
  void SetText(engine::Text* text, const std::string& value);
  glm::vec3 Pos(const engine::Ref<engine::Transform>& t) const;

  UIState mState = UIState::None;
};
