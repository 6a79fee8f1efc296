#pragma once
// The weapon screen of the main menu (tag WeaponStrengthenPanel, layer Noraml): rifle and
// shotgun tabs, one weapon at a time with its 3D model, grade, name, first attribute and
// part progress; browse, equip, and strengthen one step for the weapon's price or, when the
// coins fall short, for a rewarded ad (from level 25, 180 s apart, 5 a day). A guide hand
// points at the next useful action. Made once per run by the panel manager at the first
// opening; its root is pooled between openings. The lists live in WeaponUpgradeSource.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"
#include "game/data/WeaponBaseData.h"
#include "game/menus/ToggleSimulation.h"
#include "game/menus/WeaponUpgradeSource.h"
#include "game/menus/progressCellUICtrl.h"

class DelayDisable;

namespace kelvo {

class WeaponStrengthenUICtrl : public Vanto::UISubController {
 public:
  enum class GuideType : std::int32_t { LeftArrow = 0, RightArrow = 1, UpdateButton = 2, EquipButton = 3 };

  static constexpr std::int32_t ShotgunOpenLevel = 0;
  static constexpr std::int32_t GoldADOpenLevel = 25;
  static constexpr std::int32_t GoldADIntervalTime = 180;
  static constexpr float CellWidth = 120.0f;
  static constexpr float SliderHeight = 60.0f;
  static constexpr float SliderSeconds = 0.5f;
  static constexpr const char* LockTipFormat = "Lv.{0} Unlock";

  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void Destroy() override;

  void OnClickLeftBtn();
  void OnClickRightBtn();
  void OnClickLeaveBtn();
  void OnClickEquipedStateBtn();
  void OnClickUpgradBtn();
  void OnClickGotoADBtn();
  void OnClickRifleBtn(bool value);
  void OnClickShotgunBtn(bool value);

  void UpdateShow();
  void UpdateShow(WeaponUpgradeSource::WeaponData& data);
  void FastSwitching(std::int32_t weaponType, std::int32_t index);
  void EquipmentGun(std::int32_t weaponType, std::int32_t index);
  // One strengthen step of that entry: every attribute below its maximum goes up one level.
  void UpdateAttributeEvent(std::int32_t weaponType, std::int32_t index);
  bool IsCanLookAD();
  void UpdateInsufficientGold();
  void DelayUpdateShow(engine::Transform* mountRoot);
  void GuideMode();
  void OpenGuide(GuideType type);
  void CloseGuide();
  bool HasCanUpdate();
  bool IsCanUpdate();
  void OnWeaponStateChange(WeaponState state);

  WeaponState WeaponStates() const { return m_weaponState; }
  void WeaponStates(WeaponState state) {
    OnWeaponStateChange(state);
    m_weaponState = state;
  }
  bool InsufficientGold() const { return insufficientGold; }
  bool GuideShown() const;
  GuideType ShownGuide() const { return m_guideType; }
  const std::vector<std::unique_ptr<progressCellUICtrl>>& Cells() const { return cellUICtrls; }

  std::int32_t s_targetDataID = -1;

 private:
  // The upgrade button's wait between a paid step and the refresh after its animation.
  void LockUpgrade(bool locked);
  // Puts the loaded battle on the equipped weapon of its type when the screen changed it.
  void SyncBattleWeapon();

  bool insufficientGold = false;
  WeaponState m_weaponState = WeaponState::Lock;
  std::vector<std::unique_ptr<progressCellUICtrl>> cellUICtrls;
  glm::vec3 m_equipmentButtonLocalPosition{0.0f};
  engine::Ref<engine::GameObject> attributePanel;
  engine::Ref<DelayDisable> levelUpEffectScript;
  engine::Ref<engine::GameObject> m_guideHand;
  std::unique_ptr<ToggleSimulation> m_toggle_rifle, m_toggle_shotGun;
  GuideType m_guideType = GuideType::LeftArrow;
  bool m_stepPending = false;
  std::int32_t m_battleWeaponAtEntry = -1;

  engine::Ref<engine::Button> m_leftBtn, m_rightBtn, m_leaveBtn, m_equipBtn, m_upgradBtn, m_gotoAdBtn;
  engine::Ref<engine::Image> m_starLevelImg, m_bgmesImage, m_useStateImg, m_goldImage, m_advertisingImg,
      m_cacheImg;
  engine::Ref<engine::Text> m_gunName, m_attributeContent, m_globContent, m_lockTip;
  engine::Ref<engine::Slider> m_slider;
  engine::Ref<engine::GameObject> m_progressList;
};

}  // namespace kelvo
