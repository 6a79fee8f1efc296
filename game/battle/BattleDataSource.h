#pragma once
// The hub of one battle shared by the battle panels, the reward and weapon panels and the
// battle mediator: it reaches the battle records, keeps the score, shot, timer, wave and coin
// values the panels pull (each setter sends a payload-free UI message), opens and closes the
// battle panels by the level's kind, builds the in-battle weapon switch list, wraps ad calls
// in a button lock and a 5 s watchdog, and runs the level end. A data singleton for the run;
// main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Camera.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/SpriteAtlas.h"
#include "game/core/Vanto/SingleDataClass.h"
#include "game/data/BattleEnums.h"
#include "game/data/PlayerInfo.h"
#include "game/data/PlayerProxy.h"
#include "game/data/WeaponBaseData.h"
#include "game/battle/CreatUIData.h"
#include "game/targets/TargetManager.h"

namespace engine {
class Animation;
}
class ADRewardData;

namespace kelvo {
struct LevelDefine;
}

class BattleDataSource : public Vanto::SingleDataClass<BattleDataSource> {
 public:
  struct WeaponData {
    std::int32_t id = 0;
    kelvo::WeaponState state = kelvo::WeaponState::Lock;
    engine::Ref<engine::Sprite> sprite;
    engine::Ref<engine::Sprite> grade;
    std::string name;
  };

  static constexpr float AD_WATCHDOG_SECONDS = 5.0f;

  std::int32_t goldScore = 0;
  std::int32_t gunAttributeLv = 0;
  engine::Ref<engine::Sprite> attShowSprite;
  std::int32_t attScore = 0;
  std::uint8_t attIsMultiple = 0;
  std::vector<WeaponData> weaponDataArray;
  std::int32_t useWeaponID = 0;
  bool isPass = false;
  bool isSkinInterstitial = false;
  engine::Action<> matchEnd;
  // The battle's time-up on a timed level (set by the battle mediator).
  engine::Action<> timeUp;
  engine::Action<> newRoundStart;
  engine::Action<> settlementBullet;
  float s_maxBattleTime = 300.0f;
  std::vector<engine::Ref<TargetObject>> frisbeeObjList;
  std::int32_t residueTargetCount = 0;
  std::int32_t currRoundTargetCount = 0;
  std::int32_t timerGold = 0;
  std::int32_t goldUIValue = 0;
  glm::vec3 goldUIPosition{0.0f};
  engine::Ref<engine::Camera> mainCamera;

  // Battle values.
  // The data core's battle records; null without a data core entry.
  KT::Data::PlayerProxy* playerProxy();
  PlayerInfo& curPlayer();
  void DestroyPlayerInfo() { s_curplayer.reset(); }
  std::int32_t currentScore();
  void currentScore(std::int32_t value);
  std::int32_t curArrow();
  void curArrow(std::int32_t value);
  std::vector<std::int32_t> starScoreArray();
  std::int32_t remainingBulletCount();
  std::uint8_t GetStarNumber();
  KT::Data::ShootPhase shootPhase();
  std::int32_t endScore();
  std::int32_t GetDollar();
  float currentBattleTime() const { return s_currentBattleTime; }
  void currentBattleTime(float value);
  float remainingTimePercentage() const;
  void EndTimerGame();
  std::int32_t wave() const { return s_wave; }
  void wave(std::int32_t value);
  void OnWaveChange(std::int32_t wave);
  void OnWaveInit(const TargetManager& targets, std::int32_t round);
  void UpdateFrisbeeObjListData();
  // A paying hit of a timed level: its coins, times the roller's multiplier, join timerGold.
  void HitTarget(std::int32_t coins, glm::vec3 worldPosition);
  void SetTimerLevelData();
  static std::string NumberFormatConversion(std::int32_t number, std::uint8_t digit);
  // Seconds of the animation's clip, played from its start; 0 without a clip.
  static float AnimationPlay(engine::Animation* animation);
  static CreatUIData CreatTextUI(const std::string& text);
  // Made on first use by the menus' ad-for-weapon flow (defined with ADRewardData).
  ADRewardData& adRewardData();
  // Whether the ad-for-weapon flow has made its data (without making it).
  bool HasAdRewardData() const { return s_adRewardData != nullptr; }

  // Panels, banner, weapons, ads and level end.
  void OpenBattleUI();
  void CloseBattleUI();
  void SetAttShowSprite();
  engine::SpriteAtlas* battleAtlas();
  std::array<engine::Ref<engine::Sprite>, 2> GetBulletSpriteGroup();
  void CalculationData();
  void SetExhibitionInfo(std::int32_t weaponType);
  static engine::SpriteAtlas* GetGunSprite(std::int32_t weaponType);
  WeaponData ToWeaponData(std::int32_t weaponId, kelvo::WeaponState state);
  void SetUseWeapon(std::int32_t id);
  bool IsUseWeapon(std::int32_t id);
  void SwitchWeapon(std::int32_t id);
  // The action runs only when the ad rewards, and at most once per call; once the watchdog
  // has given up, a late answer from the ad changes nothing.
  void PlayRewardAD(engine::Button* button, engine::Action<> action);
  void PlayInterstitialAD(engine::Button* button, engine::Action<> action, bool needTip);
  void PlayInterstitialADNormal(engine::Button* button, engine::Action<> action);
  void PassLevelAD();
  void ReplenishBulletAction();
  // A shotgun level of several rounds: a counted-shot battle of it opens the wave HUD beside
  // the score HUD.
  static bool HasWaveHud(const kelvo::LevelDefine* level);
  void PassLevelChangeParam();
  // The settlement has shown the result (the medal and the coins credited): the won level, its
  // medal and the balance are saved now, with the preferences, so that a process killed before
  // the reward panel keeps what the player saw.
  void SaveSettlement();
  void OnGameOver(bool isReplace);

 private:
  enum class AdKind { Rewarded, FakeReward, Interstitial };
  struct AdRequest;
  void PlayAD(AdKind kind, engine::Button* button, engine::Action<> action, bool needTip);

  engine::Ref<engine::SpriteAtlas> s_battleAtlas;
  engine::Ref<engine::SpriteAtlas> s_currentSpriteAtlas;
  KT::Data::PlayerProxy* s_playerProxy = nullptr;
  std::optional<PlayerInfo> s_curplayer;
  float s_currentBattleTime = 0.0f;
  std::int32_t s_wave = 0;
  std::shared_ptr<ADRewardData> s_adRewardData;
};
