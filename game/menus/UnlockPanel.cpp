/*
 * Fills and animates the 2D unlock pop-up and carries out its purchase. OnShow stores the weapon
 * in curWeapon, which both the purchase and the decline button read later; BatchActive builds list
 * rows instead, and RewardCurrency hands a payout to the settlement. Pictures and badges come from
 * templates whose Image supplies the sprite, and a failed load ends as a null sprite. The
 * preference under a weapon's name records the outcome: 1 when bought, -1 when declined or shown
 * in a list.
 */
#include "game/menus/UnlockPanel.h"

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Tween/Tween.h"
#include "game/menus/WinOrLosePanel.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/menus/CountdownSettlement.h"
#include "game/menus/UnlockPanel3D.h"

BOLTMERE_REGISTER_COMPONENT(UnlockPanel, "UnlockPanel")
BOLTMERE_REGISTER_COMPONENT(UnlockItem, "UnlockItem")

namespace {
engine::GameObject* LoadTemplate(const std::string& path) {
  return KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(path, "", KT::Loader::ResCacheMode(5));
}
// A null sprite is still assigned, which clears the old picture instead of leaving a wrong one.
void SetNative(engine::Image* image, engine::Sprite* sprite) {
  if (!image) return;
  image->sprite = sprite;
  image->SetNativeSize();
}
engine::Sprite* BadgeSprite(std::int32_t grade) {
  engine::GameObject* badge = UnlockPanel::SetWeaponLevel(grade);
  engine::Image* image = badge ? badge->GetComponent<engine::Image>() : nullptr;
  return image ? image->sprite.Get() : nullptr;
}
}  // namespace

// Grades 0 to 5 index the letters, so 3 gives S; any other value logs and returns an empty string,
// which SetWeaponLevel turns into null before a path is built.
std::string UnlockPanel::GradeLetter(std::int32_t grade) {
  static const char* const letters[] = {"C", "B", "A", "S", "SS", "SSS"};
  if (grade >= 0 && grade < 6) return letters[grade];
  engine::Log::Error(">>>>>>>>没有这个等级枪");
  return {};
}

engine::GameObject* UnlockPanel::SetWeaponLevel(std::int32_t grade) {
  const std::string letter = GradeLetter(grade);
  if (letter.empty()) return nullptr;
  return LoadTemplate("Weapon/WeaponLevel/" + letter);
}

engine::Sprite* UnlockPanel::GetUnlockWeaponImg(const kelvo::WeaponDefine& row) {
  engine::GameObject* picture = LoadTemplate(std::string("Weapon/WeaponDiagram/") + std::to_string(row.id));
  engine::Image* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
  return image ? image->sprite.Get() : nullptr;
}

// Coins equal to the price are enough: 500 coins buy a weapon priced 500.
bool UnlockPanel::CanPurChase(const kelvo::WeaponDefine& row) { return kelvo::Player::Instance().GetDollars() >= row.price; }

void UnlockPanel::Start() {
  if (engine::Button* b = btnPurchase.Get()) b->onClick.AddListener(engine::Action<>(this, &UnlockPanel::GoPurchaseAndEquip));
  // This button declines the offer and records -1; the two below close the panel without touching
  // the preference.
  if (engine::Button* b = btnClose.Get()) b->onClick.AddListener(engine::Action<>(this, &UnlockPanel::OnClick));
  for (engine::Button* b : {btnBatch.Get(), btn_close.Get()})
    if (b) b->onClick.AddListener(engine::Action<>(this, &UnlockPanel::CloseSelf));
}

void UnlockPanel::OnShow(const kelvo::WeaponDefine& row, const std::string& name) {
  // Kept as a copy, so the purchase does not depend on the caller's row staying alive.
  curWeapon = row;
  currUnlockWeaponID = row.id;
  if (engine::Text* t = price.Get()) t->SetText(std::to_string(row.price));
  SetNative(weaponLv.Get(), BadgeSprite(row.grade));
  const bool can = CanPurChase(row);
  if (engine::Button* b = btnPurchase.Get()) {
    // Purchase shows when the coins suffice, and btnClose below takes the opposite state.
    b->GetGameObject()->SetActive(can);
    b->SetInteractable(true);
  }
  if (engine::Button* b = btnClose.Get()) b->GetGameObject()->SetActive(!can);
  SetNative(gun.Get(), GetUnlockWeaponImg(row));
  if (engine::Text* t = gunName.Get()) t->SetText(name);
}

void UnlockPanel::PopupAni(bool isBatch) {
  mTrans = isBatch ? (go_Batch ? go_Batch->GetTransform() : nullptr) : (go_Single ? go_Single->GetTransform() : nullptr);
  KT::Sound::SoundManager::Instance().Play("UI_TURN_OUT", KT::Sound::MuteType::SoundEff, false, 1.0f);
  engine::Transform* t = mTrans.Get();
  if (!t) return;
  t->GetGameObject()->SetActive(true);
  // The callback resolves this Ref first, so a panel closed during the 0.3 s scale-up is not
  // touched.
  engine::Ref<UnlockPanel> self(this);
  auto done = [self, isBatch] {
    UnlockPanel* panel = self.Get();
    if (!panel) return;
    if (isBatch) {
      if (engine::GameObject* s = panel->scroll.Get()) s->SetActive(true);
    } else if (engine::Image* light = panel->lightBG.Get()) {
      if (auto spin = engine::Tween::LocalRotate(light->GetTransform(), {0.0f, 0.0f, 360.0f}, 5.0f)) {
        // Linear easing keeps the turn even, at 360 / 5 = 72 degrees a second, with no slowing
        // where one loop meets the next.
        spin->SetEase(engine::Ease::Linear);
        spin->SetLoops(-1);
      }
    }
  };
  if (auto tween = engine::Tween::Scale(t, glm::vec3(1.0f), 0.3f)) tween->OnComplete(engine::Action<>(this, done));
}

void UnlockPanel::BatchActive(const std::vector<std::int32_t>& ids) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  engine::GameObject* tmpl = LoadTemplate(ItemPath);
  if (!tmpl) {
    engine::Log::Error(std::string("UnlockPanel: the list item \"") + ItemPath + "\" does not load");
    return;
  }
  for (std::int32_t id : ids) {
    const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(id) : nullptr;
    // An id without a table row is left out of the list; the others still get their rows.
    if (!row) continue;
    engine::GameObject* item = engine::Instantiate(tmpl);
    if (engine::Transform* parent = content.Get()) item->GetTransform()->SetParent(parent, false);
    if (UnlockItem* u = item->GetComponent<UnlockItem>()) u->SetWeaponInfo(*row, this);
  }
}

// ShowPayout calls the lambda before it returns, so capturing the amounts by reference holds.
void UnlockPanel::RewardCurrency(std::int32_t dollars, std::int32_t diamonds) {
  UnlockPanel3D::ShowPayout(go_Currency.Get(), box.Get(), countDownSettle.Get(), [&](CountdownSettlement& settle) {
    settle.OnSettleRewardCurrency(dollars, diamonds, this);
  });
}

void UnlockPanel::GoPurchaseAndEquip() {
  engine::Button* button = btnPurchase.Get();
  if (!curWeapon || (button && !button->IsInteractable())) return;
  // Disabled before any coins move, so a second press returns at the check above.
  if (button) button->SetInteractable(false);
  kelvo::Player& player = kelvo::Player::Instance();
  const kelvo::WeaponDefine& row = *curWeapon;
  // Checked again at the press: one payment per weapon, never below zero coins.
  if (player.IsOwnWeapon(row.id) || !CanPurChase(row)) {
    engine::Log::Warning(std::string("UnlockPanel: weapon ") + std::to_string(row.id) + " not bought (owned or too dear)");
    return;
  }
  player.SetDollars(player.GetDollars() - row.price, "purchase equip");
  engine::PlayerPrefs::SetInt(row.name, 1);
  if (WinOrLosePanel* panel = winOrLose.Get()) panel->SetCurrency();
  player.GetWeaponSaveInfo(row.id);  // a weapon without a saved record would not become owned
  player.SetWeaponOwn(row.id);
  player.SetWeaponInUse(row.id);
  // Saved once, after the coin and ownership changes above; a failed save is logged and the panel
  // still closes.
  if (!player.SaveData()) engine::Log::Error(std::string("UnlockPanel: the purchase of weapon ") + std::to_string(row.id) + " was not saved");
  engine::PlayerPrefs::Save();
  // Comes last, because row refers into this panel's own curWeapon.
  CloseSelf();
}

void UnlockPanel::OnClick() {
  if (curWeapon) engine::PlayerPrefs::SetInt(curWeapon->name, -1);
  CloseSelf();
}

void UnlockPanel::CloseSelf() { engine::Object::Destroy(GetGameObject()); }

void UnlockItem::SetWeaponInfo(const kelvo::WeaponDefine& row, UnlockPanel*) {
  if (engine::Sprite* picture = UnlockPanel::GetUnlockWeaponImg(row)) {
    SetNative(gun.Get(), picture);
  } else {
    engine::Log::Error(">>>>>>>>>>>>当前武器解锁图缺失");
  }
  if (engine::Text* t = weaponName.Get()) t->SetText(row.name);
  SetWeaponLevel(row.grade);
  // Building the row already marks the weapon as shown, with no tap needed.
  engine::PlayerPrefs::SetInt(row.name, -1);
}

void UnlockItem::SetWeaponLevel(std::int32_t grade) { SetNative(weaponLevel.Get(), BadgeSprite(grade)); }
