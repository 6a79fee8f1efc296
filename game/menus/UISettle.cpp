/*
 * Runs a payout in steps that its callers drive: OnSettleRewardCurrency stores the amounts,
 * PalyEnterAni blanks the figures and starts the clip, PlayfigureAni counts both figures up from
 * zero, and a tap on the button credits the coins. The amounts must be stored before the count or
 * the tap, since both read the stored fields.
 */
#include "game/menus/UISettle.h"

#include <cmath>
#include <string>

#include "engine/Animation/AnimationState.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Tween/Tween.h"
#include "game/data/Player.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/EvaluateController.h"
#include "game/menus/GameBGView.h"
#include "game/menus/GivingWeaponsPanel.h"

BOLTMERE_REGISTER_COMPONENT(UISettle, "UISettle")

namespace {
void CountUp(const engine::Ref<engine::Text>& text, std::int32_t to, float duration) {
  // The callback holds its own Ref and resolves it on each step, so a text gone before the tween
  // ends is skipped.
  engine::Ref<engine::Text> held = text;
  engine::Tween::Float(0.0f, static_cast<float>(to), duration, [held](float v) {
    if (engine::Text* t = held.Get()) t->SetText(std::to_string(std::lround(v)));
  });
}
}  // namespace

void UISettle::Awake() {
  if (engine::Button* b = clickToReceive.Get()) b->onClick.AddListener(engine::Action<>(this, &UISettle::ReceiveCurrency));
}

void UISettle::OnSettleRewardCurrency(std::int32_t dollarCount, std::int32_t diamondCount) {
  dollars = dollarCount;
  diamonds = diamondCount;
  // New amounts arm the tap again.
  received_ = false;
}

float UISettle::PalyEnterAni() {
  if (engine::Image* box = Box.Get()) box->SetEnabled(true);
  if (engine::Text* t = dollarText.Get()) t->SetText("");
  if (engine::Text* t = diamondText.Get()) t->SetText("");
  engine::Animation* a = ani.Get();
  engine::AnimationState* state = a ? a->GetState(ENTER_CLIP) : nullptr;
  if (!state) return 0.0f;
  a->Play(ENTER_CLIP);
  return state->GetLength();
}

void UISettle::PlayfigureAni(float duration) {
  CountUp(dollarText, dollars, duration);
  CountUp(diamondText, diamonds, duration);
}

// A multiple of 2 with 150 dollars stored adds 300; the diamonds are not credited.
void UISettle::SetCurrency(std::int32_t multiple) {
  kelvo::Player& player = kelvo::Player::Instance();
  player.SetDollars(player.GetDollars() + multiple * dollars, "uisettle gold");
}

void UISettle::ReceiveCurrency() {
  if (received_) return;  // credited once, however often it is tapped
  received_ = true;
  SetCurrency(1);
  if (GameBGView* bg = engine::GameObject::FindObjectOfType<GameBGView>()) bg->Refresh();
  engine::PlayerPrefs::SetInt("AlreadyReceived", 1);
  if (parents) parents->SetActive(false);
  GivingWeaponsPanel* panel = givingWeapon.Get();
  EvaluatePromptView::Show(panel ? panel->item.Get() : nullptr, panel ? panel->level : 0);
  // Destroyed last, once the prompt has been given the weapon item and level to go on with.
  if (parents) engine::Object::Destroy(parents.Get());
}
