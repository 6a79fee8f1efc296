/*
 * Runs the weapon strengthening screen: browsing two weapon lists, buying upgrade steps with coins
 * or an ad, equipping, and pointing a guide hand at the next useful button. Init finds the widgets
 * and OnEnter picks the tab that matches the source's initType. Tabs and arrows change the list
 * and index held in WeaponUpgradeSource, then call UpdateShow, which redraws the screen from that
 * shared state. An upgrade goes through UpdateAttributeEvent, which stores the new levels at once,
 * and DelayUpdateShow, which animates the slider before the redraw. m_stepPending stays set
 * between those two, so presses on the upgrade button are ignored meanwhile.
 */
#include "game/menus/WeaponStrengthenUICtrl.h"

#include <algorithm>
#include <string>

#include "engine/Core/Action.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/RectTransform.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/GMSExt.h"
#include "game/menus/LevelSelecter.h"
#include "game/core/Startup/Global.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Utils.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/data/WeaponAttributeData.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/menus/ADRewardData.h"
#include "game/menus/AlertTips.h"
#include "game/menus/GunAdPanelUICtrl.h"
#include "game/menus/PanelChild.h"
#include "game/targets/DelayDisable.h"

namespace kelvo {

namespace {

using Tag = Vanto::GlobalConstans::UITag;
using Msg = Vanto::GlobalConstans::UIMessageContent;
using PoolType = Vanto::ObjectPool::PoolType;

// Text id of the tip shown when the shotgun tab is pressed below ShotgunOpenLevel; its "{0}"
// receives that level.
constexpr std::int32_t ShotgunAlertText = 60004;

void PlaySound(const char* name) {
  KT::Sound::SoundManager::Instance().Play(name, KT::Sound::MuteType::SoundEff, false, 1.0f);
}

template <class T>
engine::Ref<T> Child(engine::GameObject* root, const char* path) {
  return menus::PanelChild<T>(root, path, "WeaponStrengthenUICtrl");
}

engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->GetGameObject() : nullptr; }

// Does nothing for a null object or one already in the wanted state, so callers can pass optional
// widgets unchecked and repeat the call on every refresh.
void SetActive(engine::GameObject* go, bool active) {
  if (go && go->GetActiveSelf() != active) go->SetActive(active);
}
void SetActive(const engine::Component* c, bool active) { SetActive(ObjectOf(c), active); }

void SetText(engine::Text* text, const std::string& value) {
  if (text && text->GetText() != value) text->SetText(value);
}

// "{0}" of a table text replaced by the value.
std::string FormatFirst(std::string text, const std::string& value) {
  // Only the first "{0}" is replaced, and a text without one comes back unchanged.
  const std::size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// Share of the upgrade track that is filled: level 3 of 5 gives 0.6. An attribute with no levels
// (maxLevel 0) counts as full, which also avoids a division by zero. The casts keep the division
// from truncating to 0.
float Progress(const WeaponUpgradeSource::WeaponData::Attribute& a) {
  return a.maxLevel > 0 ? static_cast<float>(a.currentLevel) / static_cast<float>(a.maxLevel) : 1.0f;
}

}  // namespace

void WeaponStrengthenUICtrl::Init(engine::GameObject* root) {
  UISubController::Init(root);
  m_leftBtn = Child<engine::Button>(root, "LeftBtn");
  m_rightBtn = Child<engine::Button>(root, "RightBtn");
  m_leaveBtn = Child<engine::Button>(root, "LeaveBtn");
  m_starLevelImg = Child<engine::Image>(root, "StarLevelImg");
  m_gunName = Child<engine::Text>(root, "GunNameContent");
  m_bgmesImage = Child<engine::Image>(root, "WeaponAttributeList/BgmesImage");
  m_attributeContent =
      Child<engine::Text>(root, "WeaponAttributeList/BgmesImage/Image/BgsImage/AttributeContent");
  m_slider = Child<engine::Slider>(root, "WeaponAttributeList/Slider");
  m_progressList = Child<engine::GameObject>(root, "WeaponAttributeList/progressList");
  m_equipBtn = Child<engine::Button>(root, "WeaponAttributeList/EquipedStateBtn");
  m_useStateImg = Child<engine::Image>(root, "WeaponAttributeList/UseStateImg");
  m_upgradBtn = Child<engine::Button>(root, "WeaponAttributeList/UpgradBtn");
  m_globContent = Child<engine::Text>(root, "WeaponAttributeList/UpgradBtn/GlobContent");
  m_goldImage = Child<engine::Image>(root, "WeaponAttributeList/UpgradBtn/GoldImage");
  m_advertisingImg = Child<engine::Image>(root, "WeaponAttributeList/UpgradBtn/AdvertisingImg");
  m_cacheImg = Child<engine::Image>(root, "WeaponAttributeList/UpgradBtn/CacheImg");
  m_lockTip = Child<engine::Text>(root, "WeaponAttributeList/LockTipContent");
  m_gotoAdBtn = Child<engine::Button>(root, "WeaponAttributeList/GotoAd");
  // The attribute panel has no lookup of its own: it is the parent of BgmesImage, and UpdateShow
  // hides it as a whole for a weapon without attributes.
  if (engine::GameObject* bg = ObjectOf(m_bgmesImage.Get()))
    if (engine::Transform* parent = bg->GetTransform()->GetParent()) attributePanel = parent->GetGameObject();

  auto bind = [this](engine::Button* button, void (WeaponStrengthenUICtrl::*handler)()) {
    if (!button) return;
    // Clearing first keeps a repeated Init on the same root from running a handler twice per
    // press.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(Bound([this, handler] { (this->*handler)(); }));
  };
  bind(m_leftBtn.Get(), &WeaponStrengthenUICtrl::OnClickLeftBtn);
  bind(m_rightBtn.Get(), &WeaponStrengthenUICtrl::OnClickRightBtn);
  bind(m_leaveBtn.Get(), &WeaponStrengthenUICtrl::OnClickLeaveBtn);
  bind(m_equipBtn.Get(), &WeaponStrengthenUICtrl::OnClickEquipedStateBtn);
  bind(m_upgradBtn.Get(), &WeaponStrengthenUICtrl::OnClickUpgradBtn);
  bind(m_gotoAdBtn.Get(), &WeaponStrengthenUICtrl::OnClickGotoADBtn);

  // Builds a tab from a button whose first three children are its looks. A missing button or fewer
  // than three children gives null, so each use of m_toggle_rifle and m_toggle_shotGun has to
  // check for it.
  auto makeTab = [root](const char* path) -> std::unique_ptr<ToggleSimulation> {
    engine::Button* button = Child<engine::Button>(root, path).Get();
    engine::Transform* t = button ? button->GetTransform() : nullptr;
    if (!t || t->GetChildCount() < 3) {
      engine::Log::Error(std::string("WeaponStrengthenUICtrl: the tab \"") + path +
                         "\" needs a button and three looks");
      return nullptr;
    }
    button->onClick.RemoveAllListeners();
    return std::make_unique<ToggleSimulation>(button, t->GetChild(0)->GetGameObject(),
                                              t->GetChild(1)->GetGameObject(),
                                              t->GetChild(2)->GetGameObject());
  };
  m_toggle_rifle = makeTab("RifleBtn");
  m_toggle_shotGun = makeTab("ShotgunBtn");
  if (m_toggle_rifle) m_toggle_rifle->ClickEvent = [this](bool value) { OnClickRifleBtn(value); };
  if (m_toggle_shotGun) m_toggle_shotGun->ClickEvent = [this](bool value) { OnClickShotgunBtn(value); };

  // The authored position is kept because UpdateShow centres the equip button, or the in-use
  // marker, once a weapon has nothing left to upgrade, and needs this value to put it back.
  if (engine::GameObject* equip = ObjectOf(m_equipBtn.Get()))
    m_equipmentButtonLocalPosition = equip->GetTransform()->GetLocalPosition();
  SetActive(m_cacheImg.Get(), false);
}

void WeaponStrengthenUICtrl::OnEnter() {
  UISubController::OnEnter();
  // A step left pending by an earlier visit must not block the upgrade button on this one.
  m_stepPending = false;
  LockUpgrade(false);
  WeaponUpgradeSource& source = WeaponUpgradeSource::Instance();
  source.DataInitialize();
  const std::int32_t fieldType = GlobalDataSource::weaponType();
  // The weapon in use for the field's type is noted on entry so that SyncBattleWeapon can tell on
  // leaving whether it changed; -1 stands for no field type.
  m_battleWeaponAtEntry = fieldType >= 0 ? Player::Instance().GetWeaponInUse(fieldType) : -1;

  ToggleSimulation* tab = nullptr;
  // Four weapon types share the rifle tab and only type 2 opens the shotgun tab. Another value, or
  // a tab that Init could not build, ends OnEnter below without selecting a list.
  switch (source.initType) {
    case 0:      // Riflt
    case 1:      // Sniper
    case 20000:  // Bow
    case 30000:  // Crossbow
      tab = m_toggle_rifle.get();
      break;
    case 2:  // Shotgun
      tab = m_toggle_shotGun.get();
      break;
    default:
      break;
  }
  if (!tab) return;
  tab->m_isSelect = false;
  tab->Show();
  tab->Invoke();
}

void WeaponStrengthenUICtrl::Destroy() {
  UISubController::Destroy();
  WeaponUpgradeSource::Instance().ClearWeaponModle();
  if (AdManager* ads = AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
}

// --- tabs and browsing ---------------------------------------------------------------------

void WeaponStrengthenUICtrl::OnClickRifleBtn(bool) {
  PlaySound("UI_BUTTON");
  if (m_toggle_shotGun) m_toggle_shotGun->SetIsSelect(false);
  // Opens the list at its equipped weapon rather than at the index last browsed in the other list.
  FastSwitching(0, WeaponUpgradeSource::Instance().m_equippedIndexInType0);
  GuideMode();
}

void WeaponStrengthenUICtrl::OnClickShotgunBtn(bool) {
  PlaySound("UI_BUTTON");
  // Below the opening level the press only shows a tip and deselects this tab again; the source's
  // list and index stay as they were, so the weapon on screen does not change.
  if (Player::Instance().GetMaxlevel() < ShotgunOpenLevel) {
    AlertTips::ShowTips(FormatFirst(Global::GetLanguage(ShotgunAlertText), std::to_string(ShotgunOpenLevel)),
                        glm::vec3(0.0f));
    if (m_toggle_shotGun) m_toggle_shotGun->SetIsSelect(false);
  } else {
    if (m_toggle_rifle) m_toggle_rifle->SetIsSelect(false);
    FastSwitching(1, WeaponUpgradeSource::Instance().m_equippedIndexInType1);
  }
  GuideMode();
}

void WeaponStrengthenUICtrl::OnClickLeftBtn() {
  PlaySound("UI_BUTTON");
  // The index may drop to -1 here; UpdateShow clamps it back into the list before using it.
  --WeaponUpgradeSource::Instance().weaponDataIndex;
  UpdateShow();
}

void WeaponStrengthenUICtrl::OnClickRightBtn() {
  PlaySound("UI_BUTTON");
  ++WeaponUpgradeSource::Instance().weaponDataIndex;
  UpdateShow();
}

// Sets list and index together before the redraw, since UpdateShow clamps the index against the
// list chosen by weaponType.
void WeaponStrengthenUICtrl::FastSwitching(std::int32_t weaponType, std::int32_t index) {
  WeaponUpgradeSource& source = WeaponUpgradeSource::Instance();
  source.weaponType = weaponType;
  source.weaponDataIndex = index;
  UpdateShow();
}

// --- the refresh ---------------------------------------------------------------------------

void WeaponStrengthenUICtrl::UpdateShow() {
  WeaponUpgradeSource& source = WeaponUpgradeSource::Instance();
  std::vector<WeaponUpgradeSource::WeaponData>* list = source.CurrentList();
  if (list && !list->empty()) {
    // An index left behind by a shorter list comes back inside it.
    const std::int32_t last = static_cast<std::int32_t>(list->size()) - 1;
    // For a list of 5 weapons an index of 7 becomes 4 and an index of -1 becomes 0. The empty list
    // is excluded above because its upper bound would be -1, below the lower one, which std::clamp
    // does not allow.
    source.weaponDataIndex = std::clamp(source.weaponDataIndex, 0, last);
  }
  WeaponUpgradeSource::WeaponData* data = source.CurrentData();
  if (!data) {
    engine::Log::Warning("WeaponStrengthenUICtrl: list " + std::to_string(source.weaponType) +
                         " has no weapon to show");
    return;
  }
  insufficientGold = GlobalDataSource::Instance().dollars() < data->currentCost;
  UpdateShow(*data);
}

// Redraws the whole screen for one weapon. The order matters: the state of the buttons is set
// before they are moved, and the guide hand is placed last because it copies their positions.
void WeaponStrengthenUICtrl::UpdateShow(WeaponUpgradeSource::WeaponData& data) {
  WeaponUpgradeSource& source = WeaponUpgradeSource::Instance();
  GlobalDataSource& global = GlobalDataSource::Instance();
  engine::Slider* slider = m_slider.Get();
  if (slider) slider->SetValue(0.0f);
  // The cells belong to the weapon shown before, so they are given up and built anew for this one
  // on every redraw.
  for (auto& cell : cellUICtrls) cell->Destroy();
  cellUICtrls.clear();

  if (engine::Image* grade = m_starLevelImg.Get()) grade->sprite = global.GetWeaponGrade(data.grade);
  SetText(m_gunName.Get(), data.name);

  // The part rows are gathered from the table once per weapon and then kept in its data, keyed by
  // equipLevel, so later redraws skip the table scan.
  if (!data.parts) {
    data.parts.emplace();
    if (TableData* tables = DataManager::Instance().csvData.get())
      for (const WeaponPartDefine& row : tables->WeaponPart)
        if (row.weaponID == data.weaponID) data.parts->emplace(row.equipLevel, row);  // the first row wins
  }
  const std::int32_t n = static_cast<std::int32_t>(data.parts->size());
  // The slider is stretched to one CellWidth per part so that its fill lines up with the row of
  // cells, which receive the same width.
  const float width = CellWidth * static_cast<float>(n);
  if (engine::GameObject* go = ObjectOf(slider))
    if (auto* rect = go->GetComponent<engine::RectTransform>())
      rect->SetSizeDelta(glm::vec2(width, SliderHeight));

  if (!data.attributeList.empty()) {
    SetActive(attributePanel.Get(), true);
    const WeaponUpgradeSource::WeaponData::Attribute& first = data.attributeList.front();
    if (slider) slider->SetValue(Progress(first));
    engine::SpriteAtlas* atlas = source.Progre();
    for (std::int32_t i = 0; i < n; ++i) {
      auto cell = GlobalDataSource::CreatController<progressCellUICtrl>(Tag::progressCell, PoolType::UI_Main);
      if (!cell) break;  // the pool logged the missing template
      if (engine::GameObject* list = m_progressList.Get()) cell->SetTransform(list->GetTransform());
      // Cells count from 0 and equip levels from 1, so cell 0 takes the part earned at level 1. A
      // level without a row leaves row null, and the cell is then set up with no sprites.
      const auto part = data.parts->find(i + 1);
      const WeaponPartDefine* row = part == data.parts->end() ? nullptr : &part->second;
      engine::Sprite* sprite = nullptr;
      engine::Sprite* gray = nullptr;
      if (row && atlas) {
        // Rows without an object name use a numbered icon, and the gray variant is spelled
        // differently in the two cases: part type 3 gives "WeaponIcon03" and "WeaponIcon03Gray",
        // while a named row adds "_gray".
        if (row->gameObjectName.empty()) {
          const std::string name = "WeaponIcon0" + std::to_string(row->partType);
          sprite = atlas->GetSprite(name);
          gray = atlas->GetSprite(name + "Gray");
        } else {
          sprite = atlas->GetSprite(row->gameObjectName);
          gray = atlas->GetSprite(row->gameObjectName + "_gray");
        }
      }
      cell->InitData(i, first.currentLevel, row, n, width, sprite, gray);
      cellUICtrls.push_back(std::move(cell));
    }
    std::string value = std::to_string(first.currentValue);
    // Adds the gain of the next level in green: a value of 120 that grows to 135 reads "120
    // [+15]". At the last level there is no next value to look up, so the number stands alone.
    if (!first.isStrengthenOver()) {
      const std::int32_t next =
          Player::Instance().GetAttributeInfo(first.attributeID, first.currentLevel + 1).value;
      value += "<color=#00ff00> [+" + std::to_string(next - first.currentValue) + "]</color>";
    }
    SetText(m_attributeContent.Get(), value);
  } else {
    SetActive(attributePanel.Get(), false);
  }

  UpdateInsufficientGold();
  WeaponStates(data.weaponState);
  SetText(m_globContent.Get(), std::to_string(data.currentCost));
  source.isStrengthenOver(data.isStrengthenOver());

  engine::GameObject* equip = ObjectOf(m_equipBtn.Get());
  engine::GameObject* marker = ObjectOf(m_useStateImg.Get());
  // OnWeaponStateChange leaves at most one of these two active: the marker for an equipped weapon,
  // the button for one that can be equipped, neither for a locked one. The active one is the one
  // to position.
  engine::GameObject* placed = equip && equip->GetActiveSelf()     ? equip
                               : marker && marker->GetActiveSelf() ? marker
                                                                   : nullptr;
  // With nothing left to buy, the upgrade button goes away and the remaining widget moves to x =
  // 0, keeping its height.
  if (data.weaponState != WeaponState::Lock && source.isStrengthenOver()) {
    SetActive(m_upgradBtn.Get(), false);
    if (placed) {
      engine::Transform* t = placed->GetTransform();
      t->SetLocalPosition(glm::vec3(0.0f, t->GetLocalPosition().y, 0.0f));
    }
  } else if (placed) {
    // Undoes the centring after browsing from a finished weapon to one that can still be upgraded,
    // where both widgets need their own place.
    placed->GetTransform()->SetLocalPosition(m_equipmentButtonLocalPosition);
  }

  const std::vector<WeaponUpgradeSource::WeaponData>* list = source.CurrentList();
  const std::int32_t count = list ? static_cast<std::int32_t>(list->size()) : 0;
  // At index 0 the left arrow is hidden and at the last index the right one, so a list with a
  // single weapon shows neither. An unavailable list counts as 0 and hides the right arrow.
  SetActive(m_leftBtn.Get(), source.weaponDataIndex > 0);
  SetActive(m_rightBtn.Get(), source.weaponDataIndex < count - 1);

  source.ShowWeaponMode(data.weaponID);

  // A locked weapon that an ad can give shows the button to the ad panel in place of the
  // unlock-level text.
  const bool toAd = data.canLookADGet && data.weaponState == WeaponState::Lock;
  SetActive(m_gotoAdBtn.Get(), toAd);
  SetActive(m_lockTip.Get(), !toAd);
  // Applied on every redraw, because the player can browse to another weapon while a step is still
  // animating and the button must stay disabled there too.
  LockUpgrade(m_stepPending);
  GuideMode();
}

void WeaponStrengthenUICtrl::OnWeaponStateChange(WeaponState state) {
  SetActive(m_bgmesImage.Get(), true);
  // Cleared for every state, since UpdateShow keeps the tip object active for owned weapons; only
  // the Lock case writes text into it.
  SetText(m_lockTip.Get(), "");
  switch (state) {
    case WeaponState::Equipped:
      SetActive(m_useStateImg.Get(), true);
      SetActive(m_equipBtn.Get(), false);
      SetActive(m_upgradBtn.Get(), true);
      break;
    case WeaponState::CanEquipment:
      SetActive(m_useStateImg.Get(), false);
      SetActive(m_equipBtn.Get(), true);
      SetActive(m_upgradBtn.Get(), true);
      break;
    case WeaponState::Lock: {
      const WeaponUpgradeSource::WeaponData* data = WeaponUpgradeSource::Instance().CurrentData();
      TableData* tables = DataManager::Instance().csvData.get();
      const WeaponDefine* row = data && tables ? tables->GetWeaponByid(data->weaponID) : nullptr;
      // The level comes from the weapon table; without a row the tip names level 0.
      SetText(m_lockTip.Get(), FormatFirst(LockTipFormat, std::to_string(row ? row->unlockLevel : 0)));
      SetActive(m_bgmesImage.Get(), false);
      SetActive(m_equipBtn.Get(), false);
      SetActive(m_useStateImg.Get(), false);
      SetActive(m_upgradBtn.Get(), false);
      break;
    }
  }
}

// Chooses between three looks of the upgrade button. Enough coins show the price in white. Too few
// show it in red, or, when an ad may pay for the step, the ad icon replaces both coin and price.
// The defaults are restored first because the previous call may have left the ad look on.
void WeaponStrengthenUICtrl::UpdateInsufficientGold() {
  SetActive(m_advertisingImg.Get(), false);
  SetActive(m_cacheImg.Get(), false);
  SetActive(m_goldImage.Get(), true);
  SetActive(m_globContent.Get(), true);
  const WeaponUpgradeSource::WeaponData* data = WeaponUpgradeSource::Instance().CurrentData();
  insufficientGold = data && GlobalDataSource::Instance().dollars() < data->currentCost;
  engine::Text* cost = m_globContent.Get();
  if (insufficientGold && IsCanLookAD()) {
    SetActive(m_advertisingImg.Get(), true);
    SetActive(m_goldImage.Get(), false);
    SetActive(cost, false);
  } else if (cost) {
    cost->color = insufficientGold ? engine::Color::Red() : engine::Color::White();
  }
}

// --- strengthening -------------------------------------------------------------------------

bool WeaponStrengthenUICtrl::IsCanLookAD() {
  Player& player = Player::Instance();
  const std::int64_t since = static_cast<std::int64_t>(Utils::timestamp()) -
                             player.GetTimeStampData(Player::TimeStampType::WeaponUpdateAD);
  return since >= GoldADIntervalTime && player.GetMaxlevel() > GoldADOpenLevel - 1 &&
         GlobalDataSource::Instance().GetDayUseCount(Player::DayUseType::WeaponUpdateAD) != 0;
}

// Pays for one step with coins, or starts an ad when the coins fall short. If neither is possible,
// the press only refreshes the price and the guide.
void WeaponStrengthenUICtrl::OnClickUpgradBtn() {
  WeaponUpgradeSource& source = WeaponUpgradeSource::Instance();
  WeaponUpgradeSource::WeaponData* data = source.CurrentData();
  // A step is bought once: not while the last one is still being shown, and only for an owned
  // weapon with something left to raise; the coins are counted again at the press.
  if (!data || m_stepPending || data->weaponState == WeaponState::Lock || data->isStrengthenOver()) return;
  GlobalDataSource& global = GlobalDataSource::Instance();
  const std::int32_t coins = global.dollars();
  insufficientGold = coins < data->currentCost;
  const std::int32_t list = source.weaponType;
  if (!insufficientGold) {
    PlaySound("UI_TIMERACE_ENTRYFEE");
    // The coins are taken before the step is applied, so the redraw that follows already compares
    // the next price with the reduced balance.
    global.dollars(coins - data->currentCost);
    UpdateAttributeEvent(list, source.weaponDataIndex);
  } else if (IsCanLookAD()) {
    PlaySound("UI_TIMERACE_ENTRYFEE");
    // Credited here, on the ad's success, to the weapon shown when the ad began.
    const std::int32_t weaponId = data->weaponID;
    // Captures the list number and weapon id rather than data or its index: by the time the ad
    // ends the player may have browsed on, and a pointer into the vector would not survive a
    // rebuild of the list.
    engine::Action<> credited = Bound([this, list, weaponId] {
      GlobalDataSource& g = GlobalDataSource::Instance();
      const std::uint8_t left = g.GetDayUseCount(Player::DayUseType::WeaponUpdateAD);
      // The count is unsigned and eight bits wide, so taking 1 from 0 would wrap to 255; it stops
      // at 0 instead.
      g.SetDayUseCount(Player::DayUseType::WeaponUpdateAD,
                       left > 0 ? static_cast<std::uint8_t>(left - 1) : 0);
      // Starts the waiting time that IsCanLookAD checks.
      Player::Instance().SetTimeStampData(Player::TimeStampType::WeaponUpdateAD, Utils::timestamp());
      GMSExt::LogRewardedAd(GMS::instance_noneCreate(), ToName(RewardedAdType::WeaponUpAD),
                            RewardedAdType::WeaponUpAD);
      WeaponUpgradeSource& s = WeaponUpgradeSource::Instance();
      const auto& lists = s.weaponDataArray;
      if (list < 0 || list >= static_cast<std::int32_t>(lists.size())) return;
      const auto& entries = lists[static_cast<std::size_t>(list)];
      // Finds the weapon again by id, so the step reaches the right entry even if its index has
      // changed. If it is no longer listed, nothing is raised.
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].weaponID == weaponId) {
          UpdateAttributeEvent(list, static_cast<std::int32_t>(i));
          return;
        }
      }
    });
    BattleDataSource::Instance().PlayRewardAD(m_upgradBtn.Get(), credited);
  }
  UpdateInsufficientGold();
  GuideMode();
}

// Raises each unfinished attribute of one weapon by a level and starts the animation. It takes no
// payment and checks neither ownership nor cost; that is left to OnClickUpgradBtn. Out-of-range
// arguments are ignored.
void WeaponStrengthenUICtrl::UpdateAttributeEvent(std::int32_t weaponType, std::int32_t index) {
  WeaponUpgradeSource& source = WeaponUpgradeSource::Instance();
  if (weaponType < 0 || weaponType >= static_cast<std::int32_t>(source.weaponDataArray.size())) return;
  auto& list = source.weaponDataArray[static_cast<std::size_t>(weaponType)];
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return;
  WeaponUpgradeSource::WeaponData& data = list[static_cast<std::size_t>(index)];
  Player& player = Player::Instance();
  TableData* tables = DataManager::Instance().csvData.get();
  for (WeaponUpgradeSource::WeaponData::Attribute& a : data.attributeList) {
    // Attributes at their maximum are passed over: levels 3 of 5 and 5 of 5 become 4 and 5.
    if (a.currentLevel == a.maxLevel) continue;
    a.currentLevel += 1;
    // The value is looked up for the level just raised, then the level goes to the player data and
    // the value to WeaponAttributeData, so both agree with the list entry.
    a.currentValue = player.GetAttributeInfo(a.attributeID, a.currentLevel).value;
    player.SetWeaponInfo(data.weaponID, a.attributeID, a.currentLevel);
    WeaponAttributeData::instance().SetWeaponAttributeValue(data.weaponID, a.type, a.currentValue);
    GMSExt::OnWeaponPowerup(GMS::instance_noneCreate(), data.weaponID, a.currentLevel + 1);
    // Reached only in the step that completes the attribute, since finished ones were skipped
    // above; an AwardWeaponID above 0 then makes the player own that weapon.
    if (a.currentLevel == a.maxLevel) {
      const WeaponPropertyDefine* row = tables ? tables->GetWeaponPropertyByID(a.attributeID) : nullptr;
      if (row && row->AwardWeaponID > 0) player.SetWeaponOwn(row->AwardWeaponID);
    }
  }
  // Must be set before DelayUpdateShow: with nothing to animate, that call finishes at once and
  // clears the flag, and setting it afterwards would leave it on.
  m_stepPending = true;
  LockUpgrade(true);
  engine::GameObject* root = p_root.Get();
  DelayUpdateShow(root ? root->GetTransform() : nullptr);
}

// Moves the slider to the level just reached and redraws once it arrives. It works on the weapon
// now on screen, which after an ad can differ from the one that was raised.
void WeaponStrengthenUICtrl::DelayUpdateShow(engine::Transform* mountRoot) {
  const WeaponUpgradeSource::WeaponData* data = WeaponUpgradeSource::Instance().CurrentData();
  engine::Slider* slider = m_slider.Get();
  // Held as a Ref and resolved again when the animation ends, because the transform may be gone by
  // then.
  const engine::Ref<engine::Transform> mount(mountRoot);
  // The refresh after the animation; a screen closed meanwhile is left as it is (its models
  // are back in the pool) and only forgets the pending step.
  engine::Action<> done = Bound([this, mount] {
    // Cleared before the check for a closed screen, so the flag does not outlive the step, and
    // before UpdateShow, which passes it to LockUpgrade and so enables the button again.
    m_stepPending = false;
    if (viewState() != Vanto::ViewState::Play) return;
    if (engine::GameObject* bg = ObjectOf(m_bgmesImage.Get())) {
      engine::Transform* t = bg->GetTransform();
      // A short pulse: the image grows to 1.2 and, once there, shrinks back to 1, provided it
      // still exists.
      auto up = engine::Tween::Scale(t, 1.2f, 0.1f);
      up->SetEase(engine::Ease::InOutBounce);
      engine::Ref<engine::Transform> target(t);
      up->OnComplete(engine::Action<>([target] {
        if (engine::Transform* back = target.Get()) engine::Tween::Scale(back, 1.0f, 0.1f);
      }));
    }
    UpdateShow();
    engine::Transform* parent = mount.Get();
    // The effect object is taken from the pool once, mounted under the screen's root and then
    // replayed for later steps. Without a pool or template the refresh simply goes on without it.
    if (!levelUpEffectScript && parent) {
      const auto tag = Vanto::GlobalConstans::PrefabTag::gun_shengji_shanguang;
      Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
      engine::GameObject* fx = pool ? pool->Pop({PoolType::UI_Game, Vanto::GlobalConstans::Name(tag)},
                                                Vanto::GlobalConstans::PrefabPathDic().at(tag))
                                    : nullptr;
      if (fx) {
        fx->GetTransform()->SetParent(parent, false);
        levelUpEffectScript = fx->GetComponent<DelayDisable>();
      }
    }
    if (DelayDisable* fx = levelUpEffectScript.Get()) {
      SetActive(fx->GetGameObject(), true);
      fx->PlayEff(glm::vec3(0.0f), nullptr, true);
    }
  });
  // Without a slider or an attribute there is nothing to animate, so the refresh runs immediately
  // instead of leaving the step pending.
  if (!slider || !data || data->attributeList.empty()) {
    done();
    return;
  }
  // The level is already raised while the slider still shows the old share, so going from 2 to 3
  // of 5 moves it from 0.4 to 0.6.
  const float to = Progress(data->attributeList.front());
  engine::Ref<engine::Slider> target(slider);
  auto tween = engine::Tween::Float(slider->GetValue(), to, SliderSeconds, [target](float v) {
    if (engine::Slider* s = target.Get()) s->SetValue(v);
  });
  tween->SetTarget(slider);
  tween->OnComplete(done);
  // A slider destroyed mid-way still lets the next step through.
  tween->OnKill(Bound([this] { m_stepPending = false; }));
}

// Changes only whether the button reacts to presses; its visibility is decided by
// OnWeaponStateChange and UpdateShow.
void WeaponStrengthenUICtrl::LockUpgrade(bool locked) {
  if (engine::Button* button = m_upgradBtn.Get()) button->SetInteractable(!locked);
}

// --- equip, leave, ads ---------------------------------------------------------------------

void WeaponStrengthenUICtrl::OnClickEquipedStateBtn() {
  PlaySound("SE_CHANGEWEAPON");
  WeaponUpgradeSource& source = WeaponUpgradeSource::Instance();
  EquipmentGun(source.weaponType, source.weaponDataIndex);
}

void WeaponStrengthenUICtrl::EquipmentGun(std::int32_t weaponType, std::int32_t index) {
  WeaponUpgradeSource& source = WeaponUpgradeSource::Instance();
  if (weaponType < 0 || weaponType >= static_cast<std::int32_t>(source.weaponDataArray.size())) return;
  auto& list = source.weaponDataArray[static_cast<std::size_t>(weaponType)];
  // Only an owned weapon that is not already in use is equipped.
  if (index < 0 || index >= static_cast<std::int32_t>(list.size()) ||
      list[static_cast<std::size_t>(index)].weaponState != WeaponState::CanEquipment)
    return;
  // A reference to the source's own field, so that each list keeps its own equipped index; list 0
  // uses the first field and any other list the second.
  std::int32_t& equipped = weaponType == 0 ? source.m_equippedIndexInType0 : source.m_equippedIndexInType1;
  source.ReplacementEquipment(equipped, list, index);
  UpdateShow();
}

void WeaponStrengthenUICtrl::OnClickLeaveBtn() {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  if (ui) ui->CloseController(Tag::WeaponStrengthenPanel);
  // Runs even when there is no UI controller to close the panel, so a weapon change still reaches
  // the battle.
  SyncBattleWeapon();
  if (ui) {
    ui->SendControllerMessage(Msg::OpenTitleUseShow);
    ui->SendControllerMessage(Msg::OpenMainButton);
  }
  LevelSelecter::ShowLevelSelecter();
}

// Hands a newly equipped weapon to the battle scene behind the menu. Entering with weapon 101 and
// leaving with 105 switches to 105; trying 105 but going back to 101 before leaving switches
// nothing. It also does nothing without a field type, a weapon in use or a loaded shooting scene.
void WeaponStrengthenUICtrl::SyncBattleWeapon() {
  const std::int32_t fieldType = GlobalDataSource::weaponType();
  if (fieldType < 0) return;
  const std::int32_t inUse = Player::Instance().GetWeaponInUse(fieldType);
  if (inUse < 0 || inUse == m_battleWeaponAtEntry || !StaticObjectManager::Data().goShootScene) return;
  // The field behind the menu holds the arm it was loaded with; the battle started from this
  // menu must fire the weapon just equipped.
  m_battleWeaponAtEntry = inUse;
  BattleDataSource::Instance().SwitchWeapon(inUse);
}

void WeaponStrengthenUICtrl::OnClickGotoADBtn() {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  if (!ui) return;
  const WeaponUpgradeSource::WeaponData* data = WeaponUpgradeSource::Instance().CurrentData();
  // Read while the panel is still open, as the id decides which weapon the ad panel offers; 0 is
  // passed when no weapon is shown.
  const std::int32_t weaponId = data ? data->weaponID : 0;
  ui->CloseController(Tag::WeaponStrengthenPanel);
  // The reward weapon is chosen before the ad panel opens, so the panel can find it already set.
  BattleDataSource::Instance().adRewardData().SwitchRewardWeapon(weaponId);
  ui->OpenControllerr<GunAdPanelUICtrl>(Tag::GunAdPanel);
}

// --- the guide -----------------------------------------------------------------------------

bool WeaponStrengthenUICtrl::IsCanUpdate() {
  const WeaponUpgradeSource::WeaponData* data = WeaponUpgradeSource::Instance().CurrentData();
  return data && !data->attributeList.empty() && !data->attributeList.front().isStrengthenOver();
}

// Tells whether the guide should point at the upgrade button: a level is left, the source reports
// the equipped state, and the coins cover the price. An upgrade that only an ad could pay for is
// not suggested.
bool WeaponStrengthenUICtrl::HasCanUpdate() {
  const WeaponUpgradeSource::WeaponData* data = WeaponUpgradeSource::Instance().CurrentData();
  return IsCanUpdate() && WeaponUpgradeSource::Instance().IsEquipState() && data &&
         GlobalDataSource::Instance().dollars() >= data->currentCost;
}

// Decides where the guide hand points, with equipping ahead of upgrading. If the weapon to equip
// is at index 3 and index 1 is shown, the hand points at the right arrow, and once index 3 is
// reached at the equip button. Only when there is nothing to equip is the upgrade button
// considered.
void WeaponStrengthenUICtrl::GuideMode() {
  WeaponUpgradeSource& source = WeaponUpgradeSource::Instance();
  std::int32_t target = -1;
  if (source.HasCanEquip(target)) {
    s_targetDataID = target;
    // Tested before the comparisons, because -1 is less than every valid index and would otherwise
    // send the hand to the left arrow.
    if (target == -1) {
      CloseGuide();
    } else if (target < source.weaponDataIndex) {
      OpenGuide(GuideType::LeftArrow);
    } else if (target == source.weaponDataIndex) {
      OpenGuide(GuideType::EquipButton);
    } else {
      OpenGuide(GuideType::RightArrow);
    }
    return;
  }
  s_targetDataID = -1;
  if (HasCanUpdate()) {
    OpenGuide(GuideType::UpdateButton);
  } else {
    CloseGuide();
  }
}

void WeaponStrengthenUICtrl::OpenGuide(GuideType type) {
  engine::GameObject* root = p_root.Get();
  // The hand is taken from the pool on first use and then kept; CloseGuide only hides it, so later
  // calls just move it.
  if (!m_guideHand && root) {
    Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
    engine::GameObject* hand =
        pool ? pool->Pop({PoolType::UI_permanent, Vanto::GlobalConstans::Name(Tag::GuideHand)},
                         Vanto::GlobalConstans::uiPathDic().at(Tag::GuideHand))
             : nullptr;
    if (hand) {
      hand->GetTransform()->SetParent(root->GetTransform(), false);
      hand->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
      m_guideHand = hand;
    }
  }
  engine::GameObject* hand = m_guideHand.Get();
  // Without a hand no guide is shown and m_guideType keeps its previous value.
  if (!hand) return;
  m_guideType = type;
  SetActive(hand, true);
  engine::Transform* t = hand->GetTransform();
  // The arrow's position is its pivot, so the offset to the centre of its rectangle is added. The
  // sign is reversed for the right arrow.
  auto arrowPoint = [](engine::Button* arrow, float sign) {
    engine::Transform* at = arrow->GetTransform();
    glm::vec3 p = at->GetPosition();
    if (auto* rect = arrow->GetGameObject()->GetComponent<engine::RectTransform>()) {
      const glm::vec2 c = rect->GetRect().center();
      p += sign * glm::vec3(c.x, c.y, 0.0f);
    }
    return p;
  };
  switch (type) {
    case GuideType::LeftArrow:
      if (engine::Button* b = m_leftBtn.Get()) t->SetPosition(arrowPoint(b, 1.0f));
      break;
    case GuideType::RightArrow:
      if (engine::Button* b = m_rightBtn.Get()) t->SetPosition(arrowPoint(b, -1.0f));
      // Mirrors the hand for the right arrow and returns at once, because the shared line after
      // the switch would set the scale back to 1.
      t->SetLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f));
      return;
    case GuideType::UpdateButton:
      if (engine::Button* b = m_upgradBtn.Get()) t->SetPosition(b->GetTransform()->GetPosition());
      break;
    case GuideType::EquipButton:
      if (engine::Button* b = m_equipBtn.Get()) t->SetPosition(b->GetTransform()->GetPosition());
      break;
  }
  // The same hand serves every target, so a mirroring left by the right arrow has to be undone
  // here.
  t->SetLocalScale(glm::vec3(1.0f));
}

void WeaponStrengthenUICtrl::CloseGuide() { SetActive(m_guideHand.Get(), false); }

// False both before the hand was first created and while it is hidden.
bool WeaponStrengthenUICtrl::GuideShown() const {
  const engine::GameObject* hand = m_guideHand.Get();
  return hand && hand->GetActiveSelf();
}

}  // namespace kelvo
