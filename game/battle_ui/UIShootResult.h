#pragma once
// A shot's result pop-up: the score (with the multi-hit art and "x N" for a combo) or
// "MISS", each with its clip; the entries return the clip's length so the caller can wait
// for it.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/core/Startup/Global.h"

class UIShootResult : public engine::Component {
 public:
  static constexpr const char* ShootResult_Show = "ShootResult_Show";
  static constexpr const char* ShootResult_Show_New = "ShootResult_Show_New";
  static constexpr const char* ShootResult_achievement = "ShootResult_achievement";

  template <class V>
  void Visit(V& v) {
    v("animCtrl", animCtrl);
    v("txt_Result_Common", txt_Result_Common);
    v("great", great);
    v("Wonderful", Wonderful);
    v("perfect", perfect);
    v("great_cn", great_cn);
    v("Wonderful_cn", Wonderful_cn);
    v("perfect_cn", perfect_cn);
    v("achievement", achievement);
    v("achievementNew", achievementNew);
    v("common", common);
    v("combo", combo);
    v("comboCount", comboCount);
    v("comboScore", comboScore);
    v("txt_Miss_Result", txt_Miss_Result);
  }

  // The score num of a shot with countOfHit targets hit; 0 and nothing shown for num below 0.
  float ShowRingNum(std::int32_t num, std::int32_t countOfHit, bool isMakeAchievement, Global::WeaponType type);
  float showMiss();

  engine::Ref<engine::Animation> animCtrl;
  engine::Ref<engine::Text> txt_Result_Common;
  engine::Ref<engine::Sprite> great, Wonderful, perfect;
  engine::Ref<engine::Sprite> great_cn, Wonderful_cn, perfect_cn;  // not used
  engine::Ref<engine::Image> achievement, achievementNew;
  engine::Ref<engine::GameObject> common, combo;
  engine::Ref<engine::Text> comboCount, comboScore, txt_Miss_Result;

 private:
  float Play(const char* clip);
};
