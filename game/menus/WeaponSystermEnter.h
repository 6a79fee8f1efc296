#pragma once
// The battle's weapon-system button (on the battle UI root's "BtnWeapon") and the panel it
// opens ("UnPack/WeaponSystermNew"). The button slides out, the panel plays its opening clip
// and the battle pauses when the clip ends; closing resumes the battle at once, plays the
// closing clip, destroys the panel and slides the button back. The hint hand shows on the
// first button of an install ("SHOP_TIPS"). weapon_Type() is the fitted weapon type of the level
// being played, read by the battle's reward offers; reset with the run.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Sprite.h"
#include "game/core/RunState.h"

class PauseCtrl;
class ShootView;
class WeaponSysBattle;

class WeaponSystermEnter : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("view", view);
    v("hand_PromptClick", hand_PromptClick);
    v("btnImg", btnImg);
    v("shotGun", shotGun);
    v("rifle", rifle);
    v("spriteArrow", spriteArrow);
    v("spriteBullet", spriteBullet);
    v("bulletImg", bulletImg);
  }

  static constexpr const char* PanelPath = "UnPack/WeaponSystermNew";
  static constexpr const char* ShopTipsKey = "SHOP_TIPS";
  static constexpr const char* DiagramPath = "Weapon/WeaponDiagram/";

  void Start() override;

  void Init();
  void OnClick();
  void OnChangeWepaon(std::int32_t weaponType);
  // The battle's pause controller, found with the view; null (logged) when there is none.
  PauseCtrl* ViewPauseCtrl() const;

  engine::Ref<engine::Button> btn;
  engine::Ref<engine::RectTransform> rect;
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    std::int32_t weapon_Type = 0;
  };
  static std::int32_t& weapon_Type() { return RunState::Get<RunValues>().weapon_Type; }
  engine::Ref<ShootView> view;
  engine::Ref<engine::GameObject> hand_PromptClick;
  engine::Ref<engine::Image> btnImg;
  engine::Ref<engine::Sprite> shotGun, rifle, spriteArrow, spriteBullet;
  engine::Ref<engine::Image> bulletImg;

 private:
  void PauseBattle();
  engine::Ref<WeaponSysBattle> panel_;
};

// The weapon-system panel's root component: its full-screen backdrop closes it.
class WeaponSysBattle : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("bg", bg);
    v("selectedImg", selectedImg);
    v("level", level);
  }

  void Awake() override;
  void OnClose();

  engine::Ref<engine::Animation> ani;
  engine::Ref<engine::Button> bg;
  engine::Ref<engine::Image> selectedImg;
  engine::Ref<engine::GameObject> level;
  engine::Ref<engine::RectTransform> rectBtn;
  engine::Ref<WeaponSystermEnter> weaponSys;

 private:
  void Closed();
  bool closing_ = false;
};
