#pragma once
// The start-of-battle award widget: shows the award drawn at the level's entry on the map path
// (Global::awardDic: extra seconds, extra bullets or a larger shotgun spread) and flies it into
// the HUD, at most once per object. A scene component; the battle does not call it yet.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/data/ChallengeDataDefine.h"

class CrosshairObject;
class ShootView;

class AwardInfo : public engine::Component {
 public:
  static constexpr float TIME_FLY = 0.5f, BULLET_FLY = 0.7f, SPREAD_FLY = 0.2f;

  template <class V>
  void Visit(V& v) {
    v("awardInfo", awardInfo);
    v("awardLogo", awardLogo);
    v("awardBullet", awardBullet);
    v("awardRanage", awardRanage);
    v("awardTime", awardTime);
    v("shootView", shootView);
    v("goBall", goBall);
    v("mark", mark);
    v("crosshairCircle", crosshairCircle);
    v("crosshairPoint", crosshairPoint);
    v("countDownPos", countDownPos);
  }

  void CheckCurrAward(const kelvo::ChallengeDataDefine& challenge);
  void OnRewardTime(std::int32_t value, const kelvo::ChallengeDataDefine& challenge);
  void OnRewardTheBullets(std::int32_t value, const kelvo::ChallengeDataDefine& challenge);
  void OnRewardAttackRange(std::int32_t value, const kelvo::ChallengeDataDefine& challenge);
  void PlayAni(std::int32_t value, float flyTime, glm::vec3 target, const kelvo::ChallengeDataDefine& challenge);
  void ReplaceCrossHair();

  std::int32_t type = 0;
  engine::Ref<engine::Text> awardInfo;
  engine::Ref<engine::Image> awardLogo;
  engine::Ref<engine::Sprite> awardBullet, awardRanage, awardTime;
  engine::Ref<ShootView> shootView;
  engine::Ref<engine::GameObject> goBall, mark;
  bool isEnter = false;
  engine::Ref<engine::Sprite> crosshairCircle, crosshairPoint;
  engine::Ref<CrosshairObject> crosshairObj;
  engine::Ref<engine::Camera> eyeCamera;
  engine::Ref<engine::Transform> countDownPos;

 private:
  void ShowAward(engine::Sprite* icon, const std::string& text);
  void Arrive(std::int32_t value, const kelvo::ChallengeDataDefine& challenge);
};
