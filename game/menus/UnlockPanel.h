#pragma once
// The 2D unlock view: one weapon with its picture, grade badge and price and a buy-and-equip
// button paid with coins, or a scrolling list of unlocked weapons (UnlockItem), or a currency
// payout. A purchase pays once (the button is disabled, ownership and coins are checked again)
// and is saved at once. Destroys itself on any of its buttons. UnlockItem: one row of the list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/data/WeaponDefine.h"

class CountdownSettlement;
class WinOrLosePanel;

class UnlockPanel : public engine::Component {
 public:
  static constexpr const char* ItemPath = "UnPack/UnLockItem";

  template <class V>
  void Visit(V& v) {
    v("gun", gun);
    v("gunName", gunName);
    v("lightBG", lightBG);
    v("mTrans", mTrans);
    v("btnPurchase", btnPurchase);
    v("btnClose", btnClose);
    v("price", price);
    v("weaponLv", weaponLv);
    v("content", content);
    v("go_Single", go_Single);
    v("go_Batch", go_Batch);
    v("go_Currency", go_Currency);
    v("btnBatch", btnBatch);
    v("btn_close", btn_close);
    v("scroll", scroll);
    v("countDownSettle", countDownSettle);
    v("box", box);
    v("winOrLose", winOrLose);
  }

  void Start() override;

  void OnShow(const kelvo::WeaponDefine& row, const std::string& name);
  void PopupAni(bool isBatch);
  void BatchActive(const std::vector<std::int32_t>& ids);
  void RewardCurrency(std::int32_t dollars, std::int32_t diamonds);
  void GoPurchaseAndEquip();
  void OnClick();

  static bool CanPurChase(const kelvo::WeaponDefine& row);
  // The weapon picture "Weapon/WeaponDiagram/{id}"; null when there is none.
  static engine::Sprite* GetUnlockWeaponImg(const kelvo::WeaponDefine& row);
  static engine::Sprite* LoadWeaponShowImg(const kelvo::WeaponDefine& row) { return GetUnlockWeaponImg(row); }
  // The badge template "Weapon/WeaponLevel/{letter}"; an unknown grade logs and has no letter.
  static engine::GameObject* SetWeaponLevel(std::int32_t grade);
  static std::string GradeLetter(std::int32_t grade);

  engine::Ref<engine::Image> gun, lightBG, weaponLv;
  engine::Ref<engine::Text> gunName, price;
  engine::Ref<engine::Transform> mTrans, content;
  engine::Ref<engine::Button> btnPurchase, btnClose, btnBatch, btn_close;
  std::int32_t currUnlockWeaponID = 0;
  std::optional<kelvo::WeaponDefine> curWeapon;
  engine::Ref<engine::GameObject> go_Single, go_Batch, go_Currency, scroll, box;
  engine::Ref<CountdownSettlement> countDownSettle;
  engine::Ref<WinOrLosePanel> winOrLose;

 private:
  void CloseSelf();
};

class UnlockItem : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("gun", gun);
    v("weaponName", weaponName);
    v("weaponLevel", weaponLevel);
  }

  void SetWeaponInfo(const kelvo::WeaponDefine& row, UnlockPanel* panel);
  void SetWeaponLevel(std::int32_t grade);

  engine::Ref<engine::Image> gun;
  engine::Ref<engine::Text> weaponName;
  engine::Ref<engine::Image> weaponLevel;
};
