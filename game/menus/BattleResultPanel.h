#pragma once
// The battle result screen of the menu scene "Game" ("Unpack/BattleResultPanel"), placed under
// the scene's GameView over the hidden map root. A win shows the ten-dot reward path of the
// current block of ten levels (reached dots, the marker, box/key/coin/weapon icons, the line to
// the newly reached dot and that dot's reward), may offer the parachute coin reward, and goes on
// to the next level, plays again or collects; a loss shows the score with home and replay.
// Created per result; leaves by destroying itself and sending "ready". The 2.3 s level-entry
// call it starts outlives it (held in UIManager::cor() so that it can be cancelled).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/menus/BattleResultItem.h"
#include "game/data/PlayerShootParam.h"
#include "game/menus/CountdownSettlement.h"
#include "game/menus/StageWrapperData.h"

class BattleResultPanel : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("WinState", WinState);
    v("FailState", FailState);
    v("BtnReplay", BtnReplay);
    v("BtnNext", BtnNext);
    v("TxtDollar", TxtDollar);
    v("Keys", Keys);
    v("Arrows", Arrows);
    v("Slot", Slot);
    v("KeyImg", KeyImg);
    v("KeyContainer", KeyContainer);
    v("Container", Container);
    v("Dots", Dots);
    v("PosItem", PosItem);
    v("linePoint", linePoint);
    v("Settle", Settle);
    v("BtnReward", BtnReward);
    v("BtnChallenge", BtnChallenge);
    v("Animation", Animation);
    v("WinAnim", WinAnim);
    v("BtnFailHome", BtnFailHome);
    v("BtnFailReplay", BtnFailReplay);
    v("TxtFailScore", TxtFailScore);
    v("goPath", goPath);
    v("pathOffset", pathOffset);
    v.Method("CreateBox", &BattleResultPanel::CreateBox);
    v.Method("CreateKeys", &BattleResultPanel::CreateKeys);
    v.Method("UpdateKeyUI", &BattleResultPanel::UpdateKeyUI);
    v.Method("ArrowAnim", &BattleResultPanel::ArrowAnim);
    v.Method("CreateWeaponModel_10_90", &BattleResultPanel::CreateWeaponModel_10_90);
  }

  static constexpr const char* ItemPath = "UnPack/BattleResultItem";
  static constexpr const char* EnterViewPath = "UnPack/LeveLEnterInfo";
  static constexpr const char* RewardBoxPath = "UnPack/RewardBoxView";
  static constexpr const char* ModelShowPath = "UnPack/ModelShowPanel";
  static constexpr const char* RewardWeaponPath = "Weapon/RewardWeapon/";
  static constexpr const char* RewardMaxLevelKey = "REWARD_MAX_LEVEL";
  // Seconds from "go on" to the next level's entry panel (or the rating prompt).
  static constexpr float EnterDelay = 2.3f;

  static constexpr std::int32_t newMaxWeaponLv1 = 100;
  static constexpr std::int32_t newMaxWeaponLv2 = 50;
  static constexpr std::int32_t oldMaxWeaponLv = 60;

  void Awake() override;
  void OnDestroy() override;

  void ShowWinOrLose(const KT::Data::PlayerShootParam& results, engine::Action<> job);
  void SetCurrency();

  void EnterLevelOnClick();
  void Replay();
  void BackBtnOnClick();
  void OnClickReward();

  void LevelSwitch(std::int32_t level, engine::Action<> callback);
  static void OnPhysicalVauleNone(std::int32_t level);
  static void CreatEnterPanel(std::int32_t level);
  static void Worker(StageWrapperData* wrapper);

  void CreateBox();
  void CreateKeys();
  void UpdateKeyUI(std::int32_t count);
  void UpdateSlotUI(bool on);
  void ArrowAnim();
  void CreateWeaponModel_10_90();

  // The marker's place for dot `index`: its position lifted by ItemOffsetY, z 1.
  glm::vec3 MarkerPlace(std::int32_t index) const;
  // Dot `index`'s local position; an index outside the dots is logged and clamped.
  glm::vec2 Dot(std::int32_t index) const;
  // Line image `index`; an index outside the lines is logged and clamped (null without lines).
  engine::Image* Line(std::int32_t index) const;
  bool IsWin() const { return ShootParam.winLose == KT::Data::WinOrLose::Win; }

  engine::Ref<engine::GameObject> WinState, FailState;
  engine::Ref<engine::Button> BtnReplay, BtnNext;
  engine::Ref<engine::Text> TxtDollar;
  std::vector<engine::Ref<engine::GameObject>> Keys;
  engine::Ref<engine::GameObject> Arrows, Slot, KeyImg, KeyContainer;
  engine::Ref<engine::Transform> Container, Dots, PosItem, linePoint;
  engine::Ref<CountdownSettlement> Settle;
  engine::Ref<engine::Button> BtnReward, BtnChallenge;
  engine::Ref<engine::Animation> Animation, WinAnim;
  engine::Ref<engine::Button> BtnFailHome, BtnFailReplay;
  engine::Ref<engine::Text> TxtFailScore;
  KT::Data::PlayerShootParam ShootParam;
  engine::Action<> DoJob;
  std::int32_t CurrLevel = 0, MaxLevel = 0, IndexLevel = 0;
  float ItemOffsetY = 0.0f;
  std::vector<glm::vec2> DotPos;
  std::vector<engine::Ref<engine::Image>> Lines;
  engine::Ref<engine::GameObject> ItemClone;
  std::vector<engine::Ref<BattleResultItem>> Items;
  engine::TweenHandle TweenHandle, mTweenHandle;
  bool IsNewRewardLevel = false;
  std::int32_t NewUserRewardLevel = 10, RewardBoxOpenLevel = 10, RewardKeyOpenLevel = 20, RewardCoinOpenLevel = 30;
  std::int32_t maxWeaponRewardLV = oldMaxWeaponLv;
  std::vector<std::int32_t> KeyRewardLevels{1, 4, 7}, BoxRewardLevels{3, 8, 10}, BoxLVForNewVersion{3, 8};
  engine::Ref<engine::GameObject> curWeapon;
  engine::TweenHandle ltdTween;
  bool isRewardWeapon = false;
  std::int32_t weaponId = 0;
  engine::Ref<engine::Transform> goPath;
  float pathOffset = 30.0f;
  std::int32_t rewardMaxLevel = 0;
  std::int32_t mStageID = 0;

 private:
  void InitProgress();
  void CreateItem(SettleRewardType type, const std::vector<std::int32_t>& dots);
  void CreateWeapon();
  void ShowWeaponModel();
  // The reward model of `weaponId` at dot 10 as the canvas camera sees it, moved by
  // `screenShift` pixels, at `depth` in front of the camera and `lift` higher; grows to twice
  // its template scale in 0.3 s.
  void MakeWeaponModel(glm::vec2 screenShift, float depth, float lift);
  void ParachuteCheck(std::int32_t level);
  void MoveAnim();
  void RewardAnim();
  void WireWinButtons();
  BattleResultItem* ItemOn(std::int32_t dot) const;
  engine::GameObject* MapRoot() const;
  void ShowMapRoot() const;
  // Destroys the panel now and sends "ready"; nothing of the panel may be touched after it.
  void Leave(engine::Action<> callback);
};
