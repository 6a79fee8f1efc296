/*
 * Registers three reward components by name and pays out the settle pop-up when its button is
 * tapped. The host stores the amounts first; the tap then credits the coins, closes the pop-up and
 * opens the rating prompt.
 */
#include "game/menus/MenuStandIns.h"

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/data/Player.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/EvaluateController.h"
#include "game/menus/GameBGView.h"
#include "game/menus/GivingWeaponsPanel.h"

BOLTMERE_REGISTER_COMPONENT(CurrencyAniCtrl, "CurrencyAniCtrl")
BOLTMERE_REGISTER_COMPONENT(CountdownSettlement, "CountdownSettlement")
BOLTMERE_REGISTER_COMPONENT(UISettle, "UISettle")

void UISettle::Awake() {
  if (engine::Button* b = clickToReceive.Get()) b->onClick.AddListener(engine::Action<>(this, &UISettle::ReceiveCurrency));
}

void UISettle::ReceiveCurrency() {
  kelvo::Player& player = kelvo::Player::Instance();
  player.SetDollars(player.GetDollars() + dollars, "uisettle gold");
  // Refreshed after the credit, so the background view can read the new balance.
  if (GameBGView* bg = engine::GameObject::FindObjectOfType<GameBGView>()) bg->Refresh();
  engine::PlayerPrefs::SetInt("AlreadyReceived", 1);
  dollars = 0;  // paid once, however often it is tapped
  if (parents) parents->SetActive(false);
  GivingWeaponsPanel* panel = givingWeapon.Get();
  // Without a gift panel the prompt gets a null item and level 0.
  EvaluatePromptView::Show(panel ? panel->item.Get() : nullptr, panel ? panel->level : 0);
  if (parents) engine::Object::Destroy(parents.Get());
}
