/*
 * Runs the coin pop-up as a chain of delayed calls in which each step schedules the next: show,
 * fly, count. PlayCurrencyAni captures the cell and the balance at the start and hands them down
 * the chain. The icon flight is a coroutine that runs beside the count, not before it.
 */
#include "game/menus/CurrencyAniCtrl.h"

#include <cmath>

#include "engine/Animation/AnimationState.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "engine/Tween/Tween.h"
#include "game/data/Player.h"
#include "game/menus/ChallengeItem.h"
#include "game/loading/MenuSound.h"

BOLTMERE_REGISTER_COMPONENT(CurrencyAniCtrl, "CurrencyAniCtrl")

namespace {
constexpr const char* POPUP_CLIP = "CurrencyPopupAni";
}

float CurrencyAniCtrl::GetAniLength() const {
  engine::Animation* a = ani.Get();
  engine::AnimationState* state = a ? a->GetState(POPUP_CLIP) : nullptr;
  return state ? state->GetLength() : 0.0f;
}

void CurrencyAniCtrl::PlayCurrencyAni(std::int32_t level, ChallengeItem* cell) {
  (void)level;  // the map passes it; the pop-up does not depend on it
  if (!cell) return;
  // The map hands over no unbanked amount: the pop-up shows and the text counts to itself.
  const std::int32_t amount = 0;
  // Read before the delays, so a balance change during the wait does not move the figure the count
  // starts from.
  const std::int32_t current = kelvo::Player::Instance().GetDollars();
  engine::Ref<ChallengeItem> target(cell);
  engine::Action<> popUp(this, [this, target, amount, current] {
    ChallengeItem* c = target.Get();
    if (!c) return;
    if (engine::GameObject* g = go.Get()) {
      if (engine::Transform* start = c->startPos.Get()) g->GetTransform()->SetPosition(start->GetPosition());
      g->SetActive(true);
    }
    if (amount != 0)
      if (engine::Animation* a = ani.Get()) a->Play(POPUP_CLIP);
    menusound::PlayEffect("SE_OPEN_BOX");
    engine::Action<> fly(this, [this, target, amount, current] {
      OnFlyCurrency(target.Get(), amount);
      engine::Action<> count(this, [this, amount, current] {
        engine::Ref<engine::Text> text = coinsTxt;
        engine::Tween::Float(static_cast<float>(current), static_cast<float>(current + amount), COUNT_SECONDS,
                             [text](float v) {
                               if (engine::Text* t = text.Get())
                                 t->SetText(Global::CurrencyScaleConversion(static_cast<int>(std::lround(v))));
                             });
      });
      engine::Tween::DelayedCall(COUNT_DELAY, count);
    });
    // The wait is the clip's length even when the clip is not played. With a 1 s clip the flight
    // step comes at 0.2 + 1 = 1.2 s, the count starts at 1.8 s and ends at 2.3 s.
    engine::Tween::DelayedCall(GetAniLength(), fly);
  });
  engine::Tween::DelayedCall(POPUP_DELAY, popUp);
}

void CurrencyAniCtrl::OnFlyCurrency(ChallengeItem* cell, std::int32_t coins) {
  (void)cell;
  if (coins <= 0 || !mTransCoin) return;
  StartCoroutine(OnFly(mCoins, mTransCoin->GetPosition(), coins, Global::CurrencyType::Dollar));
}

// The icon list is taken by value because the coroutine outlives the call and needs its own copy
// across the waits.
engine::Routine CurrencyAniCtrl::OnFly(std::vector<engine::Ref<engine::GameObject>> icons, glm::vec3 end,
                                       std::int32_t count, Global::CurrencyType kind) {
  (void)count;
  for (const engine::Ref<engine::GameObject>& icon : icons) {
    if (engine::GameObject* g = icon.Get()) {
      // A flight lasts 0.6 s but the loop moves on after 0.1 s, so the callback keeps its own
      // reference; `icon` only points into the coroutine's list.
      engine::Ref<engine::GameObject> held = icon;
      auto arrive = [this, held, kind] {
        if (engine::GameObject* i = held.Get()) i->SetActive(false);
        engine::Animation* root = aniRoot.Get();
        if (kind == Global::CurrencyType::Dollar) {
          if (root) root->Play("CurrencyMoneyAni");
          menusound::PlayEffect("SE_GETCURRENCY");
        } else if (root) {
          root->Play("CurrencyMasonryAni");
        }
      };
      engine::Tween::Move(g->GetTransform(), end, ICON_FLIGHT)->OnComplete(engine::Action<>(this, arrive));
    }
    // Stands outside the null check, so a missing icon still takes its turn in the stagger.
    co_await engine::WaitForSeconds{ICON_STAGGER};
  }
}
