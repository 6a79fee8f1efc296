#pragma once
// The battle scene's ammunition display: shots left for rifle-class weapons (bullet or arrow
// icon), shells in the clip and in reserve ("{0}/{1}") for the shotgun, and an infinity sign on
// timed levels. It keeps the counts it shows; the battle view calls it at load, after each spent
// shot, after a reload and when a reward adds shots. A scene component of the battle UI root.
#include <cstdint>
#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/data/ChallengeDataDefine.h"
#include "game/data/WeaponDefine.h"

class PlayerInfo;
class ShootView;

class MagazineClipController : public engine::Component {
 public:
  static constexpr std::int32_t TIME_LEVEL_TOTAL = 2147483647;

  template <class V>
  void Visit(V& v) {
    v("rifleBullets", rifleBullets);
    v("shotGunBullets", shotGunBullets);
    v("text_Rifle", text_Rifle);
    v("text_shotGun", text_shotGun);
    v("text_TimeLv", text_TimeLv);
    v("infinityShotGun", infinityShotGun);
    v("infinityRifle", infinityRifle);
    v("bulletsRifle", bulletsRifle);
    v("bullets", bullets);
    v("arrows", arrows);
    v("goEndless", goEndless);
    v("bulletIcon", bulletIcon);
  }

  void OnInit(const kelvo::ChallengeDataDefine& challengeCfg, std::int32_t type, PlayerInfo* curPlayer);
  // count: shots used so far; cartridgeAllowance: shells now in the clip.
  void ShowCurrBullets(std::int32_t count, std::int32_t cartridgeAllowance);
  void OnFillBullets(std::int32_t cartridgeAllowance, PlayerInfo* currPlay);
  // Adds count shots (saturating) and returns the new total.
  std::int32_t OnRewardBulltes(std::int32_t count, ShootView* view);
  void OnChangeWeapon(const kelvo::WeaponDefine& weapon, PlayerInfo* playerInfo, bool isRewardWeapon);
  void SetBulletIconPos(std::int32_t count);
  void SetCurrBullets(std::int32_t inClip, std::int32_t inReserve);
  void SetBulletIcon(std::int32_t id, std::int32_t type);

  engine::Ref<engine::GameObject> rifleBullets, shotGunBullets;
  engine::Ref<engine::Text> text_Rifle, text_shotGun, text_TimeLv;
  std::int32_t toatlBullets = 0;
  kelvo::ChallengeDataDefine challenge_Cfg;
  std::int32_t currType = 0;
  std::int32_t remainingBullets = 0;
  kelvo::WeaponDefine curr_Weapon;
  engine::Ref<engine::Image> infinityShotGun, infinityRifle;
  std::int32_t bulletsInClip = 0;
  engine::Ref<engine::Image> bulletsRifle;
  engine::Ref<engine::Sprite> bullets, arrows;
  PlayerInfo* curPlayer = nullptr;  // the battle's record (owned by the battle data source for the battle)
  engine::Ref<engine::GameObject> goEndless;
  engine::Ref<engine::Transform> bulletIcon;

 private:
  bool IsTimeLevel() const;
  static void Write(engine::Text* text, const std::string& value);
  static void Show(engine::Image* image, bool enabled);
};
