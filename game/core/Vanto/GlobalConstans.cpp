/*
 * Turns enumeration values into names by indexing constant tables, and builds asset paths from
 * those names. The path maps are filled on first use by looping over the values and then kept, so
 * callers can hold the returned references. UI paths pass through PathOf, which picks a fixed
 * path, the bare name or the name with a suffix. Position in a table is what ties a name to its
 * value: swapping two entries swaps their names and can change the paths derived from them.
 */
#include "game/core/Vanto/GlobalConstans.h"

#include <array>
#include <string_view>

namespace Vanto {

namespace {

// Entry i names the UITag with value i, so the order has to follow the enumeration. An entry too
// many does not compile, but one too few leaves an empty name at the end without any error.
constexpr std::array<std::string_view, GlobalConstans::UITagCount> kTagNames = {"Splash",
                                                                                "Loading",
                                                                                "ShootQuit",
                                                                                "GameQuit",
                                                                                "RewardItem",
                                                                                "Roller",
                                                                                "Main",
                                                                                "Statement",
                                                                                "SwitchWeaponItem",
                                                                                "SwitchWeapon",
                                                                                "BattleTip",
                                                                                "MaskBG",
                                                                                "Stars",
                                                                                "Crown",
                                                                                "GoldGet",
                                                                                "BattleNormal",
                                                                                "BattleTimer",
                                                                                "BulletItem",
                                                                                "ReplenishBullet",
                                                                                "GunAdPanel",
                                                                                "WeaponStrengthenPanel",
                                                                                "ModelShow",
                                                                                "BattleReward",
                                                                                "progressCell",
                                                                                "FrisbeeUI",
                                                                                "FrisbeeItem",
                                                                                "EnterArrow",
                                                                                "Evaluate",
                                                                                "GoldUIItem",
                                                                                "TextUI",
                                                                                "StatementTimer",
                                                                                "TipUI",
                                                                                "GuideHand",
                                                                                "IconButton",
                                                                                "RecommendWeaponUpgrade"};

// Indexed by UIMessageContent in the same way; a name inserted in the middle shifts the names of
// the values after it.
constexpr std::array<std::string_view, GlobalConstans::UIMessageCount> kMessageNames = {
    "LoadingAssetOver",
    "UpdateLoadingProgress",
    "OpenTitleUseShow",
    "OpenTitleHpShow",
    "OpenTitleGoldShow",
    "OpenMainButton",
    "AutoUpdateMaskBGColor",
    "UpdateBattleScore",
    "UpdateBattleButtle",
    "OpenCancelBtn",
    "CloseCancelBtn",
    "UpdateGoldShow",
    "UpdateBattleTimer",
    "InitFrisbeeData",
    "UpdateFrisbeeData",
    "ShowWaveUI",
    "AddGoldUI",
    "OpenTimerAnimation",
    "OpenEndTimerAnimation",
    "GunAttributeFlyUI",
    "UpdateTimerGoldUI",
    "AnimationEventProgress",
    "UpdateShowRewardWeaponToArrow",
    "ResetShowRewardWeapon",
    "OpenWeaponStrength",
    "ShowSwitchWeaponBtn"};

// The size 3 is repeated as the loop bound in PrefabPathDic, so a new effect needs both changed.
constexpr std::array<std::string_view, 3> kPrefabNames = {"gun_shengji_shanguang", "CelebrationsFXCrown",
                                                          "CelebrationsFX"};
// These are the enumeration's own names; the path of one atlas differs and is replaced in
// uiAtlasPathDic.
constexpr std::array<std::string_view, 6> kAtlasNames = {"Commonly",  "Roller", "NewQuillfenWeaponIcon",
                                                         "Statement", "Battle", "WeaponPart"};

// Gives an empty string for an index past the table, so a number cast to an enumeration outside
// its range does not read beyond the array.
template <std::size_t N>
std::string NameAt(const std::array<std::string_view, N>& names, std::size_t i) {
  return i < N ? std::string(names[i]) : std::string();
}

// "NEW_Prefabs/{0}Panel" unless the tag's template is an item, a name that already ends in
// "Panel", or one of the three fixed paths.
std::string PathOf(GlobalConstans::UITag tag) {
  using T = GlobalConstans::UITag;
  // Three outcomes: Evaluate gives the fixed "NEW_Prefabs/EvaluationPopUp", Stars gives
  // "NEW_Prefabs/Stars", and Main gives "NEW_Prefabs/MainPanel".
  switch (tag) {
    case T::Evaluate:
      return "NEW_Prefabs/EvaluationPopUp";
    case T::GuideHand:
      return "NEW_Prefabs/FingerGuide";
    case T::RecommendWeaponUpgrade:
      return "NEW_Prefabs/ReCommendPowerPanel";
    // Tags listed here use their name unchanged. GunAdPanel and WeaponStrengthenPanel need this,
    // or the suffix would appear twice.
    case T::RewardItem:
    case T::SwitchWeaponItem:
    case T::BattleTip:
    case T::Stars:
    case T::Crown:
    case T::GoldGet:
    case T::BulletItem:
    case T::GunAdPanel:
    case T::WeaponStrengthenPanel:
    case T::progressCell:
    case T::FrisbeeItem:
    case T::EnterArrow:
    case T::GoldUIItem:
    case T::TextUI:
    case T::TipUI:
    case T::IconButton:
      return "NEW_Prefabs/" + GlobalConstans::Name(tag);
    // A new tag lands here unless it is listed above, so an item template added without a case
    // gets a path ending in "Panel".
    default:
      return "NEW_Prefabs/" + GlobalConstans::Name(tag) + "Panel";
  }
}

}  // namespace

std::string GlobalConstans::Name(UITag tag) { return NameAt(kTagNames, static_cast<std::size_t>(tag)); }
std::string GlobalConstans::Name(UIMessageContent m) {
  return NameAt(kMessageNames, static_cast<std::size_t>(m));
}
std::string GlobalConstans::Name(PrefabTag tag) {
  return NameAt(kPrefabNames, static_cast<std::size_t>(tag));
}
std::string GlobalConstans::Name(UIAtlas atlas) {
  return NameAt(kAtlasNames, static_cast<std::size_t>(atlas));
}

// The list is built at the first call and shared by later ones; its values ascend.
const std::vector<std::int32_t>& GlobalConstans::EvaluatePopUplevels() {
  static const std::vector<std::int32_t> levels{7, 25, 50, 100};
  return levels;
}

const std::vector<GlobalConstans::ADRewardDataStruct>& GlobalConstans::AdRewardDataArray() {
  // One entry: weapon 31 with a needed count of 5.
  static const std::vector<ADRewardDataStruct> rewards{ADRewardDataStruct(31, 5)};
  return rewards;
}

const std::map<GlobalConstans::UITag, std::string>& GlobalConstans::uiPathDic() {
  // The lambda runs once, when the function is first called, and its result initializes the
  // constant map.
  static const std::map<UITag, std::string> paths = [] {
    std::map<UITag, std::string> m;
    // Covers values 0 to 34, so a lookup of any declared tag finds an entry. This relies on the
    // enumeration having no gaps.
    for (int i = 0; i < UITagCount; ++i) m.emplace(static_cast<UITag>(i), PathOf(static_cast<UITag>(i)));
    return m;
  }();
  return paths;
}

const std::map<GlobalConstans::PrefabTag, std::string>& GlobalConstans::PrefabPathDic() {
  static const std::map<PrefabTag, std::string> paths = [] {
    std::map<PrefabTag, std::string> m;
    // The paths are the names behind the folder, with no suffix: CelebrationsFX gives
    // "NEW_Prefabs/CelebrationsFX".
    for (int i = 0; i < 3; ++i)
      m.emplace(static_cast<PrefabTag>(i), "NEW_Prefabs/" + Name(static_cast<PrefabTag>(i)));
    return m;
  }();
  return paths;
}

// Atlas paths are bare names without a folder, unlike the two maps above.
const std::map<GlobalConstans::UIAtlas, std::string>& GlobalConstans::uiAtlasPathDic() {
  static const std::map<UIAtlas, std::string> paths = [] {
    std::map<UIAtlas, std::string> m;
    for (int i = 0; i < 6; ++i) m.emplace(static_cast<UIAtlas>(i), Name(static_cast<UIAtlas>(i)));
    // Overwrites the entry made by the loop, so this has to come after it; emplace would keep the
    // old value. Name still returns "NewQuillfenWeaponIcon" for this atlas, so name and path are
    // not interchangeable here.
    m[UIAtlas::NewQuillfenWeaponIcon] = "QuillfenWeaponIcon";
    return m;
  }();
  return paths;
}

std::vector<std::int32_t> GlobalConstans::MakeRewardWeaponList() {
  std::vector<std::int32_t> list(48, 0);
  // Pairs of index and weapon id in ascending index order. Each insertion shifts only what lies
  // behind it, so the earlier weapons stay put and each id ends at its stated index; in another
  // order they would drift.
  const std::pair<int, std::int32_t> inserts[] = {{0, 11},  {1, 7},   {5, 16}, {10, 17},
                                                  {15, 22}, {22, 21}, {32, 30}};
  for (const auto& [index, weapon] : inserts) list.insert(list.begin() + index, weapon);
  // Seven insertions grow the list from 48 to 55. The cut removes seven zeros from the end, since
  // the last weapon, 30, sits at index 32.
  list.resize(48);
  return list;
}

}  // namespace Vanto
