/*
 * Runs the pages of the weapon unlock view, from the entrance of the models to the purchase. One
 * page index ties weaponID, points and dicWeaponModel together, and weaponID must be filled before
 * Init, which takes the page count and the dots from it. The carousel reports each page change to
 * OnPageChanged, which refreshes the text, the rotatable model, the arrows and the dots.
 * SetWeaponInfo stores the shown row in currWeapon and switches on the arrow or the price, and the
 * button later reads that visible state to decide between closing and buying.
 */
#include "game/menus/WeaponUnlockInfo3D.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "game/menus/WinOrLosePanel.h"
#include "game/core/kelvo/Game.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/menus/TouchHelp.h"
#include "game/scrolllist/areas/ScrollView3DUtil.h"

BOLTMERE_REGISTER_COMPONENT(WeaponUnlockInfo3D, "WeaponUnlockInfo3D")

namespace {
// Calls SetActive only on a real change of state and ignores null, so callers can pass refs that
// were never assigned.
void Show(engine::GameObject* go, bool shown) {
  if (go && go->GetActiveSelf() != shown) go->SetActive(shown);
}
void Show(engine::Component* c, bool shown) { Show(c ? c->GetGameObject() : nullptr, shown); }

void SetTouchRotation(engine::GameObject* model, bool on) {
  if (!model) return;
  if (TouchHelp* touch = model->GetComponentInChildren<TouchHelp>(true)) touch->canRotate = on;
}

// Values of a row's currentcyType; a row with another value gets only the arrow.
constexpr std::int32_t CoinWeapon = 1;
constexpr std::int32_t AdWeapon = 3;
}  // namespace

// An arrow that is off stays visible at 0.3 alpha and takes no clicks, rather than being hidden.
void WeaponUnlockInfo3D::SetArrow(engine::Button* button, engine::Image* image, bool on) {
  if (button) button->SetInteractable(on);
  if (image) image->color = engine::Color(1.0f, 1.0f, 1.0f, on ? 1.0f : 0.3f);
}

void WeaponUnlockInfo3D::Init(ScrollView3DUtil* carousel) {
  if (!carousel) return;
  currCoins = kelvo::Player::Instance().GetDollars();
  if (engine::Button* b = btnPurchase.Get()) {
    // Old listeners go first, so calling Init again does not make one press act twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(engine::Action<>(this, &WeaponUnlockInfo3D::OnClickButton));
  }
  scrollView3D = carousel;
  carousel->SetMaxIndex(static_cast<int>(weaponID.size()));
  carousel->OnPageChange = engine::Action<int>(this, &WeaponUnlockInfo3D::OnPageChanged);
  // The two paging callbacks hold this ref instead of the raw pointer, so a click after the
  // carousel is destroyed does nothing.
  engine::Ref<ScrollView3DUtil> pager(carousel);
  if (engine::Button* b = btn_left.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(engine::Action<>(this, [pager] {
      if (ScrollView3DUtil* p = pager.Get()) p->MoveLeft();
    }));
  }
  if (engine::Button* b = btn_right.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(engine::Action<>(this, [pager] {
      if (ScrollView3DUtil* p = pager.Get()) p->MoveRight();
    }));
  }
  // Dots from an earlier Init are removed, since a dot's position in points must equal its page
  // index.
  for (auto& dot : points)
    if (engine::GameObject* d = dot.Get()) engine::Object::Destroy(d);
  points.clear();
  if (engine::GameObject* tmpl = point.Get()) {
    for (std::size_t i = 0; i < weaponID.size(); ++i) {
      engine::GameObject* dot = engine::Instantiate(tmpl);
      if (engine::Transform* parent = pointParent.Get()) dot->GetTransform()->SetParent(parent, false);
      dot->GetTransform()->SetLocalScale(glm::vec3(1.0f));
      dot->SetActive(true);
      points.push_back(dot);
    }
  }
  // A dot's first child marks the current page. Page 0 is lit here by hand because Init does not
  // go through OnPageChanged.
  if (!points.empty() && points[0]->GetTransform()->GetChildCount() > 0)
    points[0]->GetTransform()->GetChild(0)->GetGameObject()->SetActive(true);
  SetArrow(btn_left.Get(), btn_img_left.Get(), false);
  // With one weapon or none there is nothing to page through, so dots and arrows are hidden.
  if (weaponID.size() <= 1) {
    Show(pointParent.Get(), false);
    Show(btn_left.Get(), false);
    Show(btn_right.Get(), false);
  }
  SetWeaponInfo(0);
}

void WeaponUnlockInfo3D::PlayEnterAni() {
  // Stays 0 when there is no animation or the clip is not found; the models then grow without
  // waiting for a clip.
  float length = 0.0f;
  if (engine::Animation* a = ani.Get()) {
    a->Play(EnterClip);
    if (engine::AnimationState* s = a->GetState(EnterClip)) length = s->GetLength();
  }
  // Drops a call still waiting from an earlier play, so the models are not grown twice.
  kelvo::Game::CancelCall(enterCall_);
  enterCall_ = kelvo::Game::DelayedCall(this, &WeaponUnlockInfo3D::GrowModels, length);
}

void WeaponUnlockInfo3D::GrowModels() {
  for (auto& [index, model] : dicWeaponModel) {
    engine::GameObject* m = model.Get();
    if (!m) continue;
    // Shrunk to nothing before activation, so the model does not appear at full size before the
    // tween begins.
    m->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    m->SetActive(true);
    if (auto tween = engine::Tween::Scale(m->GetTransform(), glm::vec3(1.0f), ModelGrowSeconds))
      tween->SetEase(engine::Ease::Linear);
  }
  // Uses the page shown now, which may no longer be page 0 if the player paged while the clip ran.
  if (auto it = dicWeaponModel.find(preWeaponIndex); it != dicWeaponModel.end()) SetTouchRotation(it->second.Get(), true);
}

void WeaponUnlockInfo3D::OnPageChanged(int index) {
  SetWeaponInfo(index);
  SetWeaponRotate(index);
  SetArrow(btn_left.Get(), btn_img_left.Get(), index != 0);
  // The last page is the size minus one: with three weapons, index 2 turns the right arrow off.
  SetArrow(btn_right.Get(), btn_img_right.Get(), index != static_cast<int>(weaponID.size()) - 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    engine::GameObject* dot = points[i].Get();
    if (dot && dot->GetTransform()->GetChildCount() > 0)
      dot->GetTransform()->GetChild(0)->GetGameObject()->SetActive(static_cast<int>(i) == index);
  }
}

void WeaponUnlockInfo3D::SetWeaponInfo(int index) {
  if (weaponID.empty()) {
    engine::Log::Error("Unlock information error");
    return;
  }
  if (index < 0 || index >= static_cast<int>(weaponID.size())) return;
  // All three are hidden first, so each branch below only has to show what it needs and nothing is
  // left over from the previous page.
  Show(go_Arrow.Get(), false);
  Show(go_Price.Get(), false);
  Show(go_Ad.Get(), false);
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(weaponID[static_cast<std::size_t>(index)]) : nullptr;
  // Kept as a copy for the purchase. A missing row empties it, which makes OnclickPurchase return
  // at once.
  currWeapon = row ? std::optional<kelvo::WeaponDefine>(*row) : std::nullopt;
  if (!row) {
    engine::Log::Error(std::string("WeaponUnlockInfo3D: weapon ") + std::to_string(weaponID[static_cast<std::size_t>(index)]) +
                       " has no Weapon row; the page shows the arrow");
    Show(go_Arrow.Get(), true);
    return;
  }
  if (engine::Text* t = weaponName.Get()) t->SetText(row->name);
  // Each page starts with a usable button; a purchase disables it on its page only.
  if (engine::Button* b = btnPurchase.Get()) b->SetInteractable(true);
  if (row->currentcyType == AdWeapon) {
    Show(go_Arrow.Get(), true);
    Show(go_Ad.Get(), true);
  } else if (row->currentcyType == CoinWeapon) {
    // Coins equal to the price count as too few here.
    if (row->price < currCoins && !kelvo::Player::Instance().IsOwnWeapon(row->id)) {
      // Reached with 500 coins by an unowned weapon priced 499; one priced 500 gets the arrow
      // instead. The balance compared is the one read by Init or by the last purchase attempt.
      Show(go_Price.Get(), true);
      if (engine::Image* img = currencyImg.Get()) img->sprite = coins;
      if (engine::Text* t = price.Get()) t->SetText(std::to_string(row->price));
    } else {
      Show(go_Arrow.Get(), true);
    }
  } else {
    // Neither coins nor ads: nothing to buy, the button closes the view.
    Show(go_Arrow.Get(), true);
  }
  if (engine::Image* img = currencyImg.Get()) img->SetNativeSize();
}

// Takes touch rotation from the previous model before giving it to the new one. Enabling comes
// last, so a call with the same index still leaves that model rotatable.
void WeaponUnlockInfo3D::SetWeaponRotate(int index) {
  if (auto it = dicWeaponModel.find(preWeaponIndex); it != dicWeaponModel.end()) {
    if (engine::GameObject* m = it->second.Get()) {
      SetTouchRotation(m, false);
      // glm's quaternion constructor takes w first, so this is the identity: the model left behind
      // faces its default way when paged back to.
      m->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
  }
  if (auto it = dicWeaponModel.find(index); it != dicWeaponModel.end()) SetTouchRotation(it->second.Get(), true);
  preWeaponIndex = index;
}

void WeaponUnlockInfo3D::OnClickButton() {
  if (go_Arrow && go_Arrow->GetActiveSelf()) {
    engine::Transform* parent = GetTransform()->GetParent();
    // The parent goes with everything under it, this component included, so nothing may run after
    // this but the return.
    engine::Object::Destroy(parent ? parent->GetGameObject() : GetGameObject());
    return;
  }
  OnclickPurchase();
}

void WeaponUnlockInfo3D::OnclickPurchase() {
  if (!currWeapon || currWeapon->currentcyType != CoinWeapon) return;
  engine::Button* button = btnPurchase.Get();
  if (button && !button->IsInteractable()) return;
  kelvo::Player& player = kelvo::Player::Instance();
  const kelvo::WeaponDefine& row = *currWeapon;
  // Checked again at the press: a second press, or coins spent since the page was set up,
  // must not pay twice or take the balance below the price.
  currCoins = player.GetDollars();
  if (player.IsOwnWeapon(row.id) || row.price >= currCoins) {
    engine::Log::Warning(std::string("WeaponUnlockInfo3D: weapon ") + std::to_string(row.id) +
                         (player.IsOwnWeapon(row.id) ? " is owned already" : " costs more than the coins held") +
                         "; not bought");
    if (button) button->SetInteractable(false);
    return;
  }
  // From here the order matters: button off, coins taken, record made, ownership set, then saved,
  // so the save holds both the payment and the weapon.
  if (button) button->SetInteractable(false);
  // The check above guarantees a price below the balance, so at least one coin remains: 800 coins
  // less 500 leaves 300.
  currCoins -= row.price;
  player.SetDollars(currCoins, "weapon unlock");
  player.GetWeaponSaveInfo(row.id);  // a weapon without a saved record would not become owned
  player.SetWeaponOwn(row.id);
  // Coins left the balance: written now, so a run that ends here keeps the weapon.
  if (!player.SaveData()) engine::Log::Error(std::string("WeaponUnlockInfo3D: the purchase of weapon ") + std::to_string(row.id) + " was not saved");
  engine::Log::Info(std::string("WeaponUnlockInfo3D: weapon ") + std::to_string(row.id) + " bought for " + std::to_string(row.price));
  // Comes after SetDollars so that the panel is refreshed with the new balance.
  if (WinOrLosePanel* panel = winorlose.Get()) panel->SetCurrency();
}

void WeaponUnlockInfo3D::OnDestroy() {
  // A pending GrowModels call would otherwise run on a destroyed component.
  kelvo::Game::CancelCall(enterCall_);
  Show(weaponBg.Get(), false);
  if (WinOrLosePanel* panel = winorlose.Get()) panel->isUnlockWeapon = false;
  // The callback is cleared only if it is still this component's own, so a handler set later by
  // someone else survives.
  if (ScrollView3DUtil* carousel = scrollView3D.Get())
    if (carousel->OnPageChange == engine::Action<int>(this, &WeaponUnlockInfo3D::OnPageChanged)) carousel->OnPageChange = nullptr;
}
