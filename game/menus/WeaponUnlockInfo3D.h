#pragma once
// One page of the 3D weapon unlock carousel on the win-or-lose result: the shown weapon's name,
// page dots, arrows and one button that buys the weapon for coins when its price shows, or
// closes the unlock view when the arrow shows (ad weapons show an ad marker and the arrow). A
// weapon is paid for once: the button is disabled after a purchase and ownership and coins
// are checked again on every press; the purchase is saved at once. Set up by UnlockPanel3D and
// destroyed with the unlock view.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/data/WeaponDefine.h"

class ScrollView3DUtil;
class WinOrLosePanel;

class WeaponUnlockInfo3D : public engine::Component {
 public:
  static constexpr const char* EnterClip = "UnlockWeaponBgEnter";
  static constexpr float ModelGrowSeconds = 0.3f;

  template <class V>
  void Visit(V& v) {
    v("weaponName", weaponName);
    v("btn_left", btn_left);
    v("btn_right", btn_right);
    v("btn_img_left", btn_img_left);
    v("btn_img_right", btn_img_right);
    v("currencyImg", currencyImg);
    v("coins", coins);
    v("diamonds", diamonds);
    v("ads", ads);
    v("price", price);
    v("pointParent", pointParent);
    v("point", point);
    v("btnPurchase", btnPurchase);
    v("go_Arrow", go_Arrow);
    v("go_Price", go_Price);
    v("go_Ad", go_Ad);
    v("ad_text", ad_text);
    v("ani", ani);
    v("weaponBg", weaponBg);
    v("winorlose", winorlose);
  }

  void OnDestroy() override;

  // Nothing without a carousel; otherwise dots, arrows, the button and the first page.
  void Init(ScrollView3DUtil* carousel);
  void PlayEnterAni();
  void OnPageChanged(int index);
  void SetWeaponInfo(int index);
  void SetWeaponRotate(int index);
  // The button: closes the view while the arrow shows, else buys the shown weapon.
  void OnClickButton();
  // Buys the shown coin weapon when it is not owned yet and its price is below the coins.
  void OnclickPurchase();

  engine::Ref<engine::Text> weaponName;
  engine::Ref<engine::Button> btn_left, btn_right;
  engine::Ref<engine::Image> btn_img_left, btn_img_right, currencyImg;
  engine::Ref<engine::Sprite> coins, diamonds, ads;
  engine::Ref<engine::Text> price;
  engine::Ref<engine::Transform> pointParent;
  engine::Ref<engine::GameObject> point;
  engine::Ref<engine::Button> btnPurchase;
  engine::Ref<engine::GameObject> go_Arrow, go_Price, go_Ad;
  engine::Ref<engine::Text> ad_text;
  engine::Ref<engine::Animation> ani;
  engine::Ref<engine::GameObject> weaponBg;
  engine::Ref<WinOrLosePanel> winorlose;

  std::vector<std::int32_t> weaponID;
  std::map<int, engine::Ref<engine::GameObject>> dicWeaponModel;
  engine::Ref<ScrollView3DUtil> scrollView3D;
  std::vector<engine::Ref<engine::GameObject>> points;
  std::int32_t currCoins = 0;
  std::optional<kelvo::WeaponDefine> currWeapon;
  int preWeaponIndex = 0;

 private:
  void GrowModels();
  static void SetArrow(engine::Button* button, engine::Image* image, bool on);

  engine::Coroutine enterCall_;
};
