#pragma once
// The menu-side data source that menus, the level wheel, the loading and statement screens and
// the reward panels read and write: coins (with the coin display's refresh), stamina, the two
// mute switches, the current level and its weapon, the user game state that switches the
// music, atlases loaded once, the tip pop-up, the start-battle event, the splash's enter
// action, the hand-over values between panels, and the pre-battle roller's tables, draws and
// seven slots. A data singleton for the run; main thread only.
#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/SpriteAtlas.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/SingleDataClass.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/Player.h"
#include "game/data/RewardInfo.h"

class GlobalDataSource : public Vanto::SingleDataClass<GlobalDataSource> {
 public:
  enum class UserGameState : std::int32_t { Splash = 0, Main = 1, Game = 2 };
  using PoolType = Vanto::ObjectPool::PoolType;
  using UIAtlas = Vanto::GlobalConstans::UIAtlas;

  // One slot of the roller.
  struct ItemData {
    RewardItemKind type = RewardItemKind::weapon;
    engine::Ref<engine::Sprite> sprite;
    engine::Ref<engine::Sprite> grade;  // grade badge, or none
    std::int32_t value = 0;
  };

  static constexpr int unlockLevel = 13;  // the roller runs from this level on
  static constexpr const char* content = "PECOMMEND";
  static constexpr const char* version = "1.2.26";

  GlobalDataSource();

  engine::Ref<engine::Sprite> countrySprite;
  glm::vec4 bgMaskColor{0.08f, 0.11f, 0.17f, 1.0f};
  // Load progress of the level being entered, 0 to 1 (the loading panel shows it).
  float loadingProgress = 0.0f;
  engine::Ref<engine::Sprite> bgWeapon;
  std::int32_t attValue = 0;
  std::map<std::int32_t, RewardInfo> randomInfoShotGun, randomInfoRifle;
  // Coin multiplier of the coming battle.
  std::int32_t goldMultiple = 1;
  std::int32_t displayItemId = 0, rewardItemId = 0;
  // Excluded from every later draw; kept between draws.
  std::int32_t tempID = 0;
  RewardType rewardType = RewardType::none;
  std::vector<ItemData> itemDataArray;
  bool isApplyRollerReward = false;
  std::string ModelShowWeaponName;
  engine::Ref<engine::GameObject> BattleRewardCamera;
  std::string tipContent;
  bool enterButtonInteractable = false;
  // The last integer an animation event reported (the statement panel reads it).
  int animationEventIntParameter = 0;

  UserGameState gameState() const { return s_gameState; }
  // A value equal to the current one is ignored; otherwise the music follows the new state.
  void gameState(UserGameState value);
  void OnUserGameStateChange(UserGameState next);

  std::int16_t muteType() const;
  void muteType(std::int16_t value);
  // isClear true mutes the flag. A change of the music flag always reaches the game-play
  // machine (its music receiver stops or restarts the music).
  void SetMuteType(std::int16_t flag, bool isClear);

  static std::int32_t currentLevelID();
  // fittedWeapon of the current level's row; -1 without one.
  static std::int32_t weaponType();
  std::int32_t hp() const;
  static std::int32_t hpMax();
  std::int32_t dollars() const;
  // Negative values store 0; an unchanged balance sends nothing.
  void dollars(std::int32_t value);

  void AddEnterGameEvent(const engine::Action<>& callback);
  void RemoveEnterGameEvent(const engine::Action<>& callback);
  void EnterGame();
  void SplashEnterAction();
  void LoadingAssetOver();

  // The atlas from the pool's asset cache; null without a pool or when it does not load.
  static engine::SpriteAtlas* GetAsset(PoolType poolType, UIAtlas atlas);
  engine::SpriteAtlas* commonlyAtlas();
  engine::SpriteAtlas* battleAtlas();
  engine::SpriteAtlas* statement();
  engine::SpriteAtlas* mainSpriteAtlas();
  engine::Sprite* GetWeaponGrade(std::int32_t grade);
  static engine::SpriteAtlas* GetGunSprite(std::int32_t weaponType);
  void ShowWeaponModelInfo(std::int32_t weaponId);
  static std::int32_t InspectUseWeapon(std::int32_t weaponType);
  void OpenTip(const std::string& text);
  std::uint8_t GetDayUseCount(kelvo::Player::DayUseType kind);
  void SetDayUseCount(kelvo::Player::DayUseType kind, std::uint8_t count);
  std::string userName() const;
  std::uint16_t userNumber() const;

  // A panel sub-controller whose root comes from the pool (key = the tag's name); null when
  // the root does not load.
  template <class T>
  static std::unique_ptr<T> CreatController(Vanto::GlobalConstans::UITag tag, PoolType poolType) {
    Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
    if (!pool) return nullptr;
    engine::GameObject* root =
        pool->Pop({poolType, Vanto::GlobalConstans::Name(tag)}, Vanto::GlobalConstans::uiPathDic().at(tag));
    if (!root) return nullptr;
    auto made = std::make_unique<T>();
    made->Init(root);
    return made;
  }

  // Roller.
  std::int32_t rollerCount() const { return s_count; }
  void rollerCount(std::int32_t value);  // clamped to 1..5
  void CalculationData();
  void SetExhibitionInfo(std::int32_t levelId);
  std::int32_t RandomExhibition(const RewardInfo& info, std::size_t index);
  void GetRewardItem(const RewardInfo& info);
  void GetRewardWeapon(const RewardInfo& info, std::size_t index);
  static float GetProbability(const RewardInfo& info, RewardType type);
  void SetItemSortOrder();
  ItemData GetWeaponItem(std::int32_t weaponId);
  ItemData GetGoldItem(std::int32_t value);
  const std::map<std::int32_t, RewardInfo>& RandomInfoShotGun() const { return randomInfoShotGun; }
  const std::map<std::int32_t, RewardInfo>& RandomInfoRifle() const { return randomInfoRifle; }

 private:
  engine::SpriteAtlas* Cached(engine::Ref<engine::SpriteAtlas>& slot, PoolType poolType, UIAtlas atlas);

  UserGameState s_gameState = UserGameState::Splash;
  std::vector<engine::Action<>> EnterGameEvent;
  engine::Ref<engine::SpriteAtlas> s_commonlyAtlas, mBattleAtlas, mstatementAtlas;
  engine::Ref<engine::SpriteAtlas> s_currentSpriteAtlas, s_mainSpriteAtlas;
  std::int32_t s_count = 1;
};
