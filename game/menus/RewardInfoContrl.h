#pragma once
// The battle view's reward widget. At the battle's start it shows the level's stored
// level-entry draw (a coin buff is only shown; the settlement pays it) and plays a trial weapon
// at once. From level 27 on it offers one extra reward per battle for an ad: 15 s more on a
// timed shotgun level, a wider shotgun spread on a shotgun level of several rounds, 2 more
// bullets elsewhere; the battle pauses while the reward card is up. A trial weapon is the
// weapon in use only for its battle: the one it replaced is put back when the battle settles.
// A component of the battle UI, alive for one battle.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "game/shooting/BattleRewardWidget.h"

class ShootView;
class PauseCtrl;
class CrosshairObject;

class RewardInfoContrl : public BattleRewardWidget {
 public:
  static constexpr std::int32_t REWARD_SECONDS = 15;
  static constexpr std::int32_t REWARD_BULLETS = 2;
  static constexpr float REWARD_SPREAD = 3.0f;
  static constexpr float AD_TIMEOUT = 3.0f;

  template <class V>
  void Visit(V& v) {
    v("buff", buff);
    v("weapon", weapon);
    v("rewardAni", rewardAni);
    v("posBuff", posBuff);
    v("posWeapon", posWeapon);
    v("buff_1", buff_1);
    v("buff_2", buff_2);
    v("buff_1_new", buff_1_new);
    v("buff_2_new", buff_2_new);
    v("view", view);
    v("go_bullet", go_bullet);
    v("go_time", go_time);
    v("go_attackRange", go_attackRange);
    v("go_ball", go_ball);
    v("btnAD", btnAD);
    v("pos_time", pos_time);
    v("pos_bullet", pos_bullet);
    v("getReward", getReward);
    v("btn_receive", btn_receive);
    v("sprite_time", sprite_time);
    v("sprite_bullet", sprite_bullet);
    v("sprite_attackRange", sprite_attackRange);
    v("Pause", Pause);
    v("lightCircul", lightCircul);
    v("crosshairCircle", crosshairCircle);
    v("crosshairPoint", crosshairPoint);
    v("pauseCtrl", pauseCtrl);
    v("rewardBG", rewardBG);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Init();
  void OnObtainsTheReward() override;
  void OnSettle() override;
  void OnClickAD();
  void OnReceive();
  void PauseOr_Start(bool pause);
  void OnRewardWeapon(std::int32_t weaponId);
  void OnRewardBuff();
  void OnReceiveRewardTime();
  void OnReceiveRewardBullets();
  void OnReceiveRewardAttackRange();
  void ReplaceCrossHair();

  engine::Ref<engine::Image> buff, weapon;
  engine::Ref<engine::Animation> rewardAni;
  engine::Ref<engine::Transform> posBuff, posWeapon;
  engine::Ref<engine::Sprite> buff_1, buff_2, buff_1_new, buff_2_new;
  engine::Ref<ShootView> view;
  engine::Ref<engine::GameObject> go_bullet, go_time, go_attackRange, go_ball;
  engine::Ref<engine::Button> btnAD;
  engine::Ref<engine::Transform> pos_time, pos_bullet;
  engine::Ref<engine::Animation> getReward;
  engine::Ref<engine::Button> btn_receive;
  engine::Ref<engine::Sprite> sprite_time, sprite_bullet, sprite_attackRange;
  bool Pause = false;
  engine::Ref<engine::Image> lightCircul;
  engine::Ref<engine::Sprite> crosshairCircle, crosshairPoint;
  engine::Ref<PauseCtrl> pauseCtrl;
  engine::Ref<engine::GameObject> rewardBG;

  std::int32_t rewardID = 0;
  // The offer: 1 time, 2 bullets, 3 spread; 0 when the level's weapon has none.
  std::int32_t Type = 0;
  bool isLoadedReward = true;
  std::int32_t currLevel = 0;
  float flag = 0.5f;
  float t = 0.0f;
  std::int32_t rewardLevel = 27;
  engine::Ref<CrosshairObject> crosshairObj;

 private:
  bool IsTimeLevel() const;
  void OnAdAnswer(bool success);
  void Resume();
  void FlyBall(engine::Transform* to, float seconds, engine::Action<> arrived);
  void RestoreWeaponInUse();

  bool adPending_ = false;
  bool cardOpen_ = false;
  bool settled_ = false;
  // The weapon in use that the trial weapon replaced (0: none replaced).
  std::int32_t replacedWeapon_ = 0;
};
