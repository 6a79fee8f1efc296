#pragma once
// The map scene's ad-reward panel ("UnPack/AdRewardPanel"): the reward weapons not yet owned
// in a 3D carousel, one page each, and rewarded ads that earn the first of them (500 coins with
// a coin flight per ad, the weapon when its ads are all watched), then a 12-hour wait before
// the next; a 5 s cool-down between two ads. Progress lives in the "AD_REWARD_*" preferences.
// Made by the map background's button, destroys itself with its carousel when left.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/data/WeaponDefine.h"

class ScrollView3DUtil;

class AdRewardPanel : public engine::Component {
 public:
  static constexpr const char* CarouselPath = "UnPack/ItemDisplayedContent";
  static constexpr const char* ModelPath = "Weapon/WeaponPrefabUnlock/";
  static constexpr std::int32_t ShowCaseWeapon = 38;
  static constexpr std::int32_t DefaultWeapon = 31;
  static constexpr float PageWidth = 100.0f;
  static constexpr float AdTimeout = 3.0f;
  static constexpr float FlightSeconds = 0.5f;
  static constexpr float FlightGap = 0.1f;

  engine::Ref<engine::Canvas> mCanvas;
  engine::Ref<engine::Button> btnAd, btnAdLoad, btnAdCountDown, btnCountDown;
  engine::Ref<engine::Text> txtAdCountDown, txtCountDown;
  engine::Ref<engine::Button> btnBack, btnTip, btnLeft, btnRight, btnLock;
  engine::Ref<engine::Text> dollarTxt, weaponName;
  engine::Ref<engine::Image> weaponLevel;
  engine::Ref<engine::Text> prgsText;
  engine::Ref<engine::Image> prgsImg;
  engine::Ref<engine::GameObject> weaponTip;
  engine::Ref<engine::Text> prepareSpeedRatioText, bulletSpeedRatioText, magnificationRatioText;
  engine::Ref<engine::Text> cartridgeCapacityTxt, attackRangeTxt;
  engine::Ref<engine::Text> txtTip1, txtTip2;
  engine::Ref<engine::GameObject> pgrsContainer;
  engine::Ref<engine::GameObject> AnimRoot, AnimStartPos, AnimEndPos;
  std::vector<engine::Ref<engine::GameObject>> AnimItems;

  template <class V>
  void Visit(V& v) {
    v("mCanvas", mCanvas);
    v("btnAd", btnAd);
    v("btnAdLoad", btnAdLoad);
    v("btnAdCountDown", btnAdCountDown);
    v("txtAdCountDown", txtAdCountDown);
    v("btnCountDown", btnCountDown);
    v("txtCountDown", txtCountDown);
    v("btnBack", btnBack);
    v("btnTip", btnTip);
    v("btnLeft", btnLeft);
    v("btnRight", btnRight);
    v("btnLock", btnLock);
    v("dollarTxt", dollarTxt);
    v("weaponName", weaponName);
    v("weaponLevel", weaponLevel);
    v("prgsText", prgsText);
    v("prgsImg", prgsImg);
    v("weaponTip", weaponTip);
    v("prepareSpeedRatioText", prepareSpeedRatioText);
    v("bulletSpeedRatioText", bulletSpeedRatioText);
    v("magnificationRatioText", magnificationRatioText);
    v("cartridgeCapacityTxt", cartridgeCapacityTxt);
    v("attackRangeTxt", attackRangeTxt);
    v("txtTip1", txtTip1);
    v("txtTip2", txtTip2);
    v("pgrsContainer", pgrsContainer);
    v("AnimRoot", AnimRoot);
    v("AnimStartPos", AnimStartPos);
    v("AnimEndPos", AnimEndPos);
    v("AnimItems", AnimItems);
  }

  void Start() override;
  void OnDestroy() override;

  // Opens the panel at the page of `weaponId`; -1 for the first page.
  void OnShow(std::int32_t weaponId);

  // Watches an ad toward the weapon being earned. Refused while an ad loads, on a page that
  // cannot be worked on, during the 12-hour wait and during the cool-down.
  void OnPlayAd();
  void OnClickBack();
  void OnClickTip();
  void OnPageChanged(int index);
  // The cool-down's time left, told every frame while it counts.
  void OnAdCooling(float seconds);

  // "hh:mm:ss" of the 12-hour wait; "ss:hh" (seconds, hundredths) of the cool-down.
  static std::string WaitText(float seconds);
  static std::string CoolingText(float seconds);

  std::map<int, engine::Ref<engine::GameObject>> DicWeaponModel;
  std::vector<std::int32_t> RewardList;
  int PrevWeaponIndex = 0;
  std::int32_t curWeaponId = 0;
  std::optional<kelvo::WeaponDefine> CurrWeaponItem;
  std::int32_t curAdWeaponId = 0;
  std::int32_t curAdRewardCount = 0;
  float sumAdRewardCount = 0.0f;
  bool IsFunComplete = false;
  float totalTime = 0.0f;
  bool IsCountDown = false;
  engine::Ref<engine::GameObject> Scrol3DContainer;
  engine::Ref<ScrollView3DUtil> ScrollViewUtil;

 private:
  void InitView();
  void CheckWeaponId();
  void CheckCountDown();
  engine::Routine StartTime();
  void CountDown(float seconds);
  void UpdateScroll(const std::vector<std::int32_t>& ids);
  engine::GameObject* CreatModle(std::int32_t id);
  void UpdateWeaponRotate(int index);
  void UpdateTitlePrgs(int index);
  void UpdatePgrs(std::int32_t count);
  void UpdateTipInfo();
  void UpdateTipInfoByWeaponType(std::int32_t type);
  void UpdateLevelImg(const kelvo::WeaponDefine& row);
  void AddDollars(std::int32_t coins);
  engine::Routine FlyDollar();
  void OnAdResult(bool success, std::string label, std::int32_t amount);
  void OnAdTimeout();
  void HideAdLoad();
  void ShowAdButton(bool adShown);
  void MoveLeft();
  void MoveRight();

  engine::Ref<engine::GameObject> carousel_;
  engine::Coroutine waitRoutine_, adWatchdog_;
};
