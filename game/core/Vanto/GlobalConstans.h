/*
 * Enumeration values double as indexes into name tables, and those names become pool keys and
 * parts of paths, so the numbering here and the order of the tables must change together. The maps
 * and lists are handed out by constant reference. Only the reward weapon list can be changed by
 * callers, and it lives in the run's state rather than in a static of this class.
 */
#pragma once
// The panel framework's fixed vocabulary: panel and pooled-item tags with their template
// paths, the payload-free UI messages, celebration effects, sprite atlases, and the fixed
// values and clip names panels use. Static and constant, except RewardWeaponList(), which its
// first user fills.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "game/core/RunState.h"

namespace Vanto {

// There are no instance members; everything is reached through the class name.
class GlobalConstans {
 public:
  // Values run from 0 without gaps, which both the name lookup and the loop that fills the path
  // map rely on. A new tag goes at the end, together with a larger UITagCount, a name in the table
  // and, if its path takes no "Panel" suffix, a case in PathOf.
  enum class UITag : std::uint16_t {
    Splash = 0,
    Loading = 1,
    ShootQuit = 2,
    GameQuit = 3,
    RewardItem = 4,
    Roller = 5,
    Main = 6,
    Statement = 7,
    SwitchWeaponItem = 8,
    SwitchWeapon = 9,
    BattleTip = 10,
    MaskBG = 11,
    Stars = 12,
    Crown = 13,
    GoldGet = 14,
    BattleNormal = 15,
    BattleTimer = 16,
    BulletItem = 17,
    ReplenishBullet = 18,
    GunAdPanel = 19,
    WeaponStrengthenPanel = 20,
    ModelShow = 21,
    BattleReward = 22,
    progressCell = 23,
    FrisbeeUI = 24,
    FrisbeeItem = 25,
    EnterArrow = 26,
    Evaluate = 27,
    GoldUIItem = 28,
    TextUI = 29,
    StatementTimer = 30,
    TipUI = 31,
    GuideHand = 32,
    IconButton = 33,
    RecommendWeaponUpgrade = 34
  };
  // One more than the last value, 34. It sizes the name table and bounds the path loop, so a tag
  // beyond it would have an empty name and no path.
  static constexpr int UITagCount = 35;

  // Messages have names but no paths; the value selects the name, so the numbers have to stay
  // contiguous.
  enum class UIMessageContent : std::uint16_t {
    LoadingAssetOver = 0,
    UpdateLoadingProgress = 1,
    OpenTitleUseShow = 2,
    OpenTitleHpShow = 3,
    OpenTitleGoldShow = 4,
    OpenMainButton = 5,
    AutoUpdateMaskBGColor = 6,
    UpdateBattleScore = 7,
    UpdateBattleButtle = 8,
    OpenCancelBtn = 9,
    CloseCancelBtn = 10,
    UpdateGoldShow = 11,
    UpdateBattleTimer = 12,
    InitFrisbeeData = 13,
    UpdateFrisbeeData = 14,
    ShowWaveUI = 15,
    AddGoldUI = 16,
    OpenTimerAnimation = 17,
    OpenEndTimerAnimation = 18,
    GunAttributeFlyUI = 19,
    UpdateTimerGoldUI = 20,
    AnimationEventProgress = 21,
    UpdateShowRewardWeaponToArrow = 22,
    ResetShowRewardWeapon = 23,
    OpenWeaponStrength = 24,
    ShowSwitchWeaponBtn = 25
  };
  // The last value, 25, plus one; it sizes the table of message names.
  static constexpr int UIMessageCount = 26;

  // The names are also the file names in the effect paths, so their spelling matters.
  enum class PrefabTag : std::uint16_t {
    gun_shengji_shanguang = 0,
    CelebrationsFXCrown = 1,
    CelebrationsFX = 2
  };
  // Unlike the prefab tags, one of these, NewQuillfenWeaponIcon, has a path that differs from its
  // name.
  enum class UIAtlas : std::uint8_t {
    Commonly = 0,
    Roller = 1,
    NewQuillfenWeaponIcon = 2,
    Statement = 3,
    Battle = 4,
    WeaponPart = 5
  };

  // Pairs a weapon with a required count. The count is an 8-bit value, so it cannot exceed 255.
  struct ADRewardDataStruct {
    ADRewardDataStruct(std::int32_t weapon, std::uint8_t count) : weaponID(weapon), needCount(count) {}
    std::int32_t weaponID;
    std::uint8_t needCount;
  };

  // Enumeration names, used as pool keys and in paths.
  static std::string Name(UITag tag);
  static std::string Name(UIMessageContent message);
  static std::string Name(PrefabTag tag);
  static std::string Name(UIAtlas atlas);

  static const std::vector<std::int32_t>& EvaluatePopUplevels();
  static const std::vector<ADRewardDataStruct>& AdRewardDataArray();
  // Has an entry for each declared tag. The map is constant, so look up with find or at;
  // operator[] does not compile on it.
  static const std::map<UITag, std::string>& uiPathDic();
  static const std::map<PrefabTag, std::string>& PrefabPathDic();
  static const std::map<UIAtlas, std::string>& uiAtlasPathDic();

  // Empty until the after-battle reward panel fills it with MakeRewardWeaponList().
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    // The optional tells a list not yet made from one already filled, which a plain empty vector
    // would not show as clearly.
    std::optional<std::vector<std::int32_t>> RewardWeaponList{};
  };
  // Returns a reference to the stored optional, so assigning through it fills the list for later
  // callers in the run. Check that it has a value before reading it.
  static std::optional<std::vector<std::int32_t>>& RewardWeaponList() { return RunState::Get<RunValues>().RewardWeaponList; }
  // 48 weapon ids by block of ten levels (0: no weapon).
  static std::vector<std::int32_t> MakeRewardWeaponList();

  static constexpr int OpenRecommendlevel = 20;
  static constexpr const char* BattleRewardCameraPrefab = "NEW_Prefabs/UIObjectCamera";
  // Still holds the placeholder {0}, so this is a pattern to be filled in and not a usable path;
  // the same goes for the next constant.
  static constexpr const char* BattleRewardGunPath = "Weapon/WeaponAward/{0}";
  static constexpr const char* WeaponUpgradeGunPath = "Weapon/WeaponPrefabBackpack/{0}";
  static constexpr const char* SplashPrefabPath = "NEW_Prefabs/LoadingPanel_EN";
  // The same path that the GuideHand tag gets in uiPathDic; if the template moves, both places
  // must follow.
  static constexpr const char* SplashFingerGuidePath = "NEW_Prefabs/FingerGuide";
  static constexpr int adGiveGold = 500;
  static constexpr const char* noADTip = "PLEASE RETRY IT LATER";
  static constexpr std::uint8_t BulletValue = 10;
  // Equal to PanelEnter below, so a renamed clip has to be changed in both constants.
  static constexpr const char* DefaultEnterAnimationClipName = "PanelEnter";
  static constexpr const char* DefaultExitAnimationClipName = "";
  static constexpr const char* TimerLevelPassTip = "This level has been passed";

  static constexpr const char* BattleNormalPanelAppearAni = "BattleNormalPanelAppearAni";
  // Holds the same clip name as EvaluationOfpromptAniNew further down; keep the two in step.
  static constexpr const char* UIAnimClipName_Evaluate = "EvaluationOfpromptAniNew";
  static constexpr const char* BattleTipAppearAni01 = "BattleTipAppearAni";
  static constexpr const char* BattleTipAppearAni02 = "BattleTipAppear02Ani";
  static constexpr const char* CrownAppearAni = "CrownAppearAni";
  static constexpr const char* EvaluationOfpromptAniNew = "EvaluationOfpromptAniNew";
  static constexpr const char* FingerAni = "FingerAni";
  static constexpr const char* MainInterfaceStarAni = "MainInterfaceStarAni";
  static constexpr const char* MainPanelAppearAni = "MainPanelAppearAni";
  static constexpr const char* ModelShowPanelAppearAni = "ModelShowPanelAppearAni";
  static constexpr const char* PanelEnter = "PanelEnter";
  static constexpr const char* PanelExit = "PanelExit";
  static constexpr const char* RollerPanelAppearAni = "RollerPanelAppearAni";
  static constexpr const char* StarsAppearAni = "StarsAppearAni";
  static constexpr const char* StatementPanelAppearAni = "StatementPanelAppearAni";
  static constexpr const char* StatementPanelCrownAni = "StatementPanelCrownAni";
  static constexpr const char* StatementPanelJitterAni = "StatementPanelJitterAni";
  // Clip names do not always match their constants: this one lacks the "Ani" ending, so search by
  // the string when tracing a clip.
  static constexpr const char* SwitchWeaponCloseAni = "SwitchWeaponClose";
  static constexpr const char* CountDownStartAnimationName = "CountDownStartAni";
  static constexpr const char* TimeOutAnimationName = "TimeOutAni";
  static constexpr const char* RollerRandomAnimation = "RandomAnimation";
  static constexpr const char* RollerRandomRotateAni = "RandomRotateAni";
  static constexpr const char* RollerRandomUnlockAni = "RandomUnlockAni";
  static constexpr const char* RollerRandomLevelUnlock = "RandomLevelUnlock";
  static constexpr const char* RollerNormalAnimation = "PreScrollAni";
  static constexpr const char* BattleNormalCrownAni = "BattleNormalCrownAni";
};

}  // namespace Vanto
