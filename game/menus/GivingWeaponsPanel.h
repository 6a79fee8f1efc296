#pragma once
// The map scene's gift pop-up ("UnPack/GiveGiftsPanel") given before a level is entered: a
// weapon (owned and equipped at once) or 1000 coins counted up by its settle view. After the
// present the interrupted entry goes on (the cell's own entry or the level's entry view),
// directly after a free weapon, otherwise through the map path's rating prompt. A component on
// the pop-up's root; it destroys itself after a weapon present.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/menus/StageWrapperData.h"

class ChallengeItem;
class UISettle;

class GivingWeaponsPanel : public engine::Component {
 public:
  static constexpr std::int32_t GiftDollars = 1000;
  static constexpr const char* TemplatePath = "UnPack/GiveGiftsPanel";
  static constexpr const char* EnterViewPath = "UnPack/LeveLEnterInfo";
  static constexpr float EnterViewDelay = 0.8f;

  engine::Ref<engine::Button> btn;
  bool isWeapon = true;
  std::int32_t weaponID = 0;
  bool isPureFree = true;
  engine::Ref<ChallengeItem> item;
  std::int32_t level = 0;
  engine::Ref<engine::Animation> ani;
  engine::Ref<engine::Text> rewardName;
  engine::Ref<engine::GameObject> currlevel, img_box, img_weapon, go_panel;
  engine::Ref<engine::Image> gun;
  engine::Ref<engine::Sprite> weapon_16, weapon_2;
  engine::Ref<UISettle> settle;

  template <class V>
  void Visit(V& v) {
    v("btn", btn);
    v("isWeapon", isWeapon);
    v("weaponID", weaponID);
    v("isPureFree", isPureFree);
    v("level", level);
    v("ani", ani);
    v("rewardName", rewardName);
    v("currlevel", currlevel);
    v("img_box", img_box);
    v("img_weapon", img_weapon);
    v("gun", gun);
    v("weapon_16", weapon_16);
    v("weapon_2", weapon_2);
    v("go_panel", go_panel);
    v("settle", settle);
  }

  void Awake() override;
  void Start() override;

  void OnGiveWeapon(std::int32_t id, bool isFree);
  void OnGiveCurrency();
  void OnClickWeapon();
  void OnClickGift();
  void OnClickOnIOS();
  void DoJob();
  void UseWeapon(std::int32_t id);
  void SetTheLanguage() {}

  // The level's entry view, 0.8 s from now, with `worker` as its entry action.
  static void OnChoise(std::int32_t levelId);
  // Enters the wrapper's level unless an entry already runs.
  static void worker(StageWrapperData* wrapperData);
};
