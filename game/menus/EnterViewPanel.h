#pragma once
// The level-entry pop-up of the level map ("UnPack/LeveLEnterInfo"): level number, weapon of
// the level, the trial-weapon draw (locked below level 13, free at 13, paid by an ad above)
// and the play button, which gives way to the stamina count-down panel when no stamina is
// left. Lives from a cell's click until it is closed, replaced, or the level loads.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/menus/RandomDrawManager.h"
#include "game/menus/StageWrapperData.h"

class EnterViewPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> StageNum;
  engine::Ref<engine::Button> btnClose, btnPlay, btnAD;
  engine::Ref<engine::GameObject> loading, play;
  std::int32_t mChallengeID = 0;
  StageWrapperData mWrapperData;
  bool hasWrapperData = false;
  engine::Action<StageWrapperData*> mLoadWoker;
  engine::Ref<engine::Image> lightCircul;
  engine::Ref<engine::Animation> mainAni, ani;
  std::int32_t getAwardLevel = 13;
  engine::Ref<engine::Image> weaponType;
  engine::Ref<engine::Sprite> sprayer, commonWeapon, gatlin;
  engine::Ref<engine::Image> horizontalStripe;
  engine::Ref<engine::Sprite> horizontalStripeRed;
  engine::Ref<RandomDrawManager> randomManager;
  bool isHasTrial = false;
  engine::Ref<engine::GameObject> goUnlock;
  engine::Ref<engine::Image> unlockTip;
  engine::Ref<engine::Sprite> lvTip_En;
  engine::Ref<engine::GameObject> StageIcon;

  template <class V>
  void Visit(V& v) {
    v("StageNum", StageNum);
    v("btnClose", btnClose);
    v("btnPlay", btnPlay);
    v("btnAD", btnAD);
    v("loading", loading);
    v("play", play);
    v("lightCircul", lightCircul);
    v("mainAni", mainAni);
    v("ani", ani);
    v("getAwardLevel", getAwardLevel);
    v("weaponType", weaponType);
    v("sprayer", sprayer);
    v("commonWeapon", commonWeapon);
    v("gatlin", gatlin);
    v("horizontalStripe", horizontalStripe);
    v("horizontalStripeRed", horizontalStripeRed);
    v("randomManager", randomManager);
    v("goUnlock", goUnlock);
    v("unlockTip", unlockTip);
    v("lvTip_En", lvTip_En);
    v("StageIcon", StageIcon);
  }

  void Start() override;
  void OnDestroy() override;

  void showEnterView(const StageWrapperData& w, engine::Action<StageWrapperData*> worker);
  void CheckTrialWeapon(std::int32_t levelId);
  void CheckTrialWeapon_stage(std::int32_t stageId);
  void SetWeaponType(std::int32_t levelId);
  void EnterAniPlay(std::int32_t level);
  void OnClickAd();
  void OnEnterLevel();
  void OnClickEnter();
  void CloseSelf();
  void OnPlayBoxOpenAni();

  // The level the draw belongs to: the level id, or the stage's level for a weapon stage.
  std::int32_t DrawLevel() const;

 private:
  void OnAdFallback();
  void OnAdResult(bool success);
  void RestorePlay();

  engine::Coroutine adFallback_;
};
