/*
 * Counts coin and diamond amounts up on two labels and pays them once. A settle call sets the
 * amounts, PlayfigureAni counts from zero, and the end of the diamond count starts OnDouble, which
 * may multiply them. ReceiveCurrency pays the amounts as they stand, while ReceiveDoubleCurrency
 * pays four times after a successful ad. Both go through SetCurrency and end in OnReceiveComplete;
 * isReward and isWinPanel choose the route in each, so they must be set before a payment.
 */
#include "game/menus/CountdownSettlement.h"

#include <cmath>
#include <memory>

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/shooting/HudLookups.h"
#include "game/menus/RewardedAdWait.h"
#include "game/menus/BattleResultPanel.h"
#include "game/menus/WinOrLosePanel.h"
#include "game/data/RewardRandomInfo.h"
#include "game/menus/UnlockPanel.h"
#include "game/menus/UnlockPanel3D.h"
#include "game/menus/UIManager.h"
#include "game/core/Startup/Global.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/core/kelvo/Game.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/loading/MenuSound.h"
#include "game/shooting/ShootMediator.h"

BOLTMERE_REGISTER_COMPONENT(CountdownSettlement, "CountdownSettlement")

namespace {

// The two Currency types that OnSettleCurrency adds up; entries of other types are ignored.
constexpr std::int32_t kCoins = 1, kDiamonds = 2;
constexpr std::int32_t kBuffItem = 100;  // reward item ids from here are coin buffs

void ShowText(engine::Text* text, const std::string& value) { hud::SetText(text, value); }

}  // namespace

void CountdownSettlement::Awake() {
  if (engine::Button* receive = clickToReceive.Get())
    receive->onClick.AddListener(engine::Action<>(this, &CountdownSettlement::ReceiveCurrency));
  if (engine::Button* x4 = doubleReward.Get())
    x4->onClick.AddListener(engine::Action<>(this, &CountdownSettlement::ReceiveDoubleCurrency));
  SetButtonLanguage();
}

void CountdownSettlement::OnDestroy() {
  if (ltd_1) engine::Tween::Kill(ltd_1);
  if (ltd_2) engine::Tween::Kill(ltd_2);
  // The watchdog's callback captured this, so it must not fire once the object is gone.
  kelvo::Game::CancelCall(watchdog_);
  // Cancels the ad only if this settlement is waiting for one, so a request made elsewhere is left
  // running.
  if (adPending_)
    if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
}

void CountdownSettlement::SetButtonLanguage() {
  const bool cn = Global::isCnVersion;
  hud::SetActive(en_Get.Get(), !cn);
  hud::SetActive(en_GetDouble.Get(), !cn);
  hud::SetActive(cn_Get.Get(), cn);
  hud::SetActive(cn_GetDouble.Get(), cn);
  if (engine::Image* image = btn_img.Get()) {
    // The sprite goes in first, because the native size is taken from it.
    image->sprite = img_new;
    image->SetNativeSize();
  }
}

// --- amounts -------------------------------------------------------------------------------

void CountdownSettlement::OnSettleCurrency(const KT::Data::PlayerShootParam& param) {
  ShowText(dollarText.Get(), "0");
  ShowText(diamondText.Get(), "0");
  // Reset before summing, so a second call replaces the amounts. Entries of 50 and 30 coins and 5
  // diamonds give 80 and 5.
  dollars = diamonds = 0;
  for (const Currency& c : param.getCurrencies) {
    if (c.type == kCoins) dollars += c.value;
    if (c.type == kDiamonds) diamonds += c.value;
  }
  // Empty input is logged but does not stop the call: the amounts stay 0 and the button rule below
  // still applies.
  if (param.getCurrencies.empty()) engine::Log::Error("No data have been collected");
  if (besideStatement || RewardRandomInfo::GetRewardItemID(GlobalDataSource::currentLevelID()) >= kBuffItem)
    SetButtonsShown(false);  // until the buff has been applied (beside the statement: for good)
}

void CountdownSettlement::ThreeStarCurrency(std::int32_t level) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* row = tables ? tables->GetLevelByID(level) : nullptr;
  if (!row) {
    engine::Log::Error("CountdownSettlement: level " + std::to_string(level) + " has no Level row; no coins");
    dollars = 0;
    return;
  }
  // Adds the amounts of all three stars without asking how many were earned. Diamonds keep their
  // present value.
  dollars = row->coinsStar1 + row->coinsStar2 + row->coinsStar3;
}

void CountdownSettlement::OnSettleRewardCurrency(std::int32_t dollarCount, std::int32_t diamondCount, UnlockPanel*) {
  dollars = dollarCount;
  diamonds = diamondCount;
  // Sends the payment to the saved coins in SetCurrency and makes OnReceiveComplete take its
  // reward branch.
  isReward = true;
}

void CountdownSettlement::OnSettleReward_Currency(std::int32_t dollarCount, std::int32_t diamondCount,
                                                  UnlockPanel3D* panel) {
  OnSettleRewardCurrency(dollarCount, diamondCount, nullptr);
  // Kept so that OnReceiveComplete can destroy the panel after the payment.
  unlockPanel3D = panel;
}

// --- count-ups and the buff ------------------------------------------------------------------

void CountdownSettlement::PalyEnterAni() {
  if (engine::Component* box = Box.Get()) box->SetEnabled(true);
  // Blanked so that no old figures show while the clip runs; the count-up writes them afresh.
  ShowText(dollarText.Get(), "");
  ShowText(diamondText.Get(), "");
  hud::PlayClip(ani.Get(), CountMoneyNewAni);
}

// The final true chains OnDouble to this count, which is how a lottery buff gets applied after the
// plain amounts have been shown.
void CountdownSettlement::PlayfigureAni(float length) { CountTexts(0, dollars, length, 0, diamonds, length, true); }

// Changes the labels only; dollars and diamonds are left to the caller. With doubleAfter, the
// diamond count's duration decides when OnDouble starts, even if the dollar count is still
// running.
void CountdownSettlement::CountTexts(std::int32_t dollarFrom, std::int32_t dollarTo, float dollarSeconds,
                                     std::int32_t diamondFrom, std::int32_t diamondTo, float diamondSeconds,
                                     bool doubleAfter) {
  // Stops earlier counts first, or two tweens would write different numbers to the same label.
  if (ltd_1) engine::Tween::Kill(ltd_1);
  if (ltd_2) engine::Tween::Kill(ltd_2);
  // The tweens capture these Refs by value and resolve them at each step, instead of holding raw
  // label pointers.
  engine::Ref<engine::Text> dollarLabel = dollarText, diamondLabel = diamondText;
  ltd_1 = engine::Tween::Float(static_cast<float>(dollarFrom), static_cast<float>(dollarTo), dollarSeconds,
                               [dollarLabel](float v) { ShowText(dollarLabel.Get(), std::to_string(std::lround(v))); });
  ltd_1->SetTarget(this);
  auto diamondCount = engine::Tween::Float(
      static_cast<float>(diamondFrom), static_cast<float>(diamondTo), diamondSeconds,
      [diamondLabel](float v) { ShowText(diamondLabel.Get(), std::to_string(std::lround(v))); });
  diamondCount->SetTarget(this);
  // isWinPanel is read when the count ends, not when it starts.
  if (doubleAfter) diamondCount->OnComplete(engine::Action<>(this, [this] { OnDouble(isWinPanel); }));
  ltd_2 = diamondCount;
}

float CountdownSettlement::PlayTips(engine::Sprite* sprite, float speed) {
  engine::Image* tips = doubleTips.Get();
  // A length of 0 lets the callers' delayed steps go ahead without a tip to wait for.
  if (!tips) return 0.0f;
  tips->sprite = sprite;
  tips->SetNativeSize();
  hud::SetActive(tips->GetGameObject(), true);
  auto* clip = tips->GetGameObject()->GetComponent<engine::Animation>();
  const float length = hud::PlayClip(clip, DoubleTipsCountDown);
  // The speed is applied after the length was taken, so the returned value does not include it: a
  // 2 second clip at 0.5 runs for 4 seconds but still returns 2.
  if (engine::AnimationState* state = clip ? clip->GetState(DoubleTipsCountDown) : nullptr) state->speed = speed;
  return length;
}

// Returns the wait before the amounts grow, or 0 when no buff applies.
float CountdownSettlement::OnDouble(bool winPanel) {
  const std::int32_t level = GlobalDataSource::currentLevelID();
  const std::int32_t item = RewardRandomInfo::GetRewardItemID(level);
  // These exits come before Reset, so a win panel or a copy beside the statement does not use the
  // buff up.
  if (winPanel || besideStatement || item < kBuffItem) return 0.0f;
  // Item 100 doubles; any higher id triples.
  const std::int32_t factor = item == kBuffItem ? 2 : 3;
  RewardRandomInfo::Reset(level);  // the buff is used once
  // The clip plays at half speed; the amounts grow when its normal-speed length has run.
  const float length = PlayTips((factor == 2 ? buff_1_New : buff_2_New).Get(), 0.5f);
  engine::Action<> grow(this, [this, factor] {
    // The labels count from the old amounts, so this must come before the multiplication: 80 coins
    // at factor 2 count from 80 to 160, and then dollars becomes 160. The last argument is false
    // so that the count does not start OnDouble again.
    CountTexts(dollars, dollars * factor, 0.5f, diamonds, diamonds * factor, 0.5f, false);
    dollars *= factor;
    diamonds *= factor;
    // Shown only now, so that receive cannot pay the amounts before the buff is in them.
    SetButtonsShown(true);
  });
  kelvo::Game::DelayedCall(grow, length, this);
  return length;
}

// Only shows the x4 tip; the caller has already paid and uses the returned length to time the
// count.
float CountdownSettlement::PlayDoubleAni() { return PlayTips(buff_4_New.Get(), 0.8f); }

// --- paying --------------------------------------------------------------------------------

void CountdownSettlement::ReceiveCurrency() {
  if (paid_ || besideStatement) return;
  // Closed before paying, so a second tap or a late ad answer finds the settlement paid.
  paid_ = true;
  SetCurrency(1);
  // Comes after SetCurrency so that the panels refresh from the new balance.
  if (isWinPanel) RefreshResultPanels();
  if (engine::Button* x4 = doubleReward.Get()) x4->SetInteractable(false);
  if (adPending_) {
    // Clears adPending_ and hides the spinner before the ad request is cancelled, so an answer
    // that still arrives is ignored.
    EndAdWait();
    if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
  }
  OnReceiveComplete();
}

void CountdownSettlement::ReceiveDoubleCurrency() {
  if (paid_ || adPending_ || besideStatement) return;  // a second tap while the spinner turns does nothing
  adPending_ = true;
  engine::Transform* spinning = nullptr;
  if (engine::GameObject* spinner = rewardLoading.Get()) {
    hud::SetActive(spinner, true);
    engine::Transform* t = spinner->GetTransform();
    // The first child is what turns; without a child, spinning stays null.
    if (t->GetChildCount() > 0) spinning = t->GetChild(0);
  }
  // Starts the wait with a time limit; if the watchdog runs out, EndAdWait reopens the x4 button's
  // path without paying.
  kelvo::AdManager* ads = adwait::Begin(this, spinning, AD_TIMEOUT, watchdog_, [this] { EndAdWait(); });
  if (!ads) return;  // only the watchdog runs
  // A Ref instead of this, because the answer can come after the settlement has been destroyed.
  engine::Ref<CountdownSettlement> self(this);
  kelvo::AdManager::RewardCallback answer = [self](bool success, std::string, std::int32_t) {
    CountdownSettlement* s = self.Get();
    // Answered after the watchdog gave up, or after receive paid: nothing more.
    if (!s || !s->adPending_ || s->paid_) return;
    kelvo::Game::CancelCall(s->watchdog_);
    s->EndAdWait();
    // paid_ is still false here, so after a failed ad the player can receive normally or try the
    // ad again.
    if (!success) return;
    s->paid_ = true;
    s->SetButtonsInteractable(false);
    // Paid at once, before any animation, so the steps that follow are display only. With 80
    // coins, 320 are added here and the label later counts from 80 to 320.
    s->SetCurrency(4);
    if (s->isWinPanel) s->RefreshResultPanels();
    const float length = s->PlayDoubleAni();
    engine::Action<> count(s, [s] {
      menusound::PlayEffect("SE_SCORE_SHOW");
      // dollars and diamonds keep their single amounts, because the payment has already applied
      // the factor.
      s->CountTexts(s->dollars, s->dollars * 4, 1.0f, s->diamonds, s->diamonds * 4, 0.5f, false);
      engine::Action<> done(s, &CountdownSettlement::OnReceiveComplete);
      // The longer count takes 1 second, so the final figures stand for half a second before the
      // panel moves on.
      kelvo::Game::DelayedCall(done, 1.5f, s);
    });
    kelvo::Game::DelayedCall(count, length, s);
  };
  ads->LoadAndShowRewardedAd(answer, AD_TIMEOUT);
}

// Shared by the watchdog, the ad's answer and receive. It neither pays nor touches paid_.
void CountdownSettlement::EndAdWait() {
  adPending_ = false;
  if (engine::GameObject* spinner = rewardLoading.Get()) {
    engine::Transform* t = spinner->GetTransform();
    // Stops the turning by its target, the same first child that was handed to adwait::Begin.
    if (t->GetChildCount() > 0) engine::Tween::Kill(t->GetChild(0));
    hud::SetActive(spinner, false);
  }
}

// multiple is 1 for receive and 4 for the ad. The paid_ latch is kept by the callers; this method
// adds again on every call.
void CountdownSettlement::SetCurrency(std::int32_t multiple) {
  if (isReward || isWinPanel) {
    kelvo::Player& player = kelvo::Player::Instance();
    // SetDollars takes the new total, so the present balance is added in.
    player.SetDollars(player.GetDollars() + multiple * dollars, "level double gold");
    return;
  }
  // Adds to the waiting sums instead of replacing them, so amounts already there are kept.
  UIManager::TempCoins(UIManager::TempCoins() + multiple * dollars);
  UIManager::TempDiamonds(UIManager::TempDiamonds() + multiple * diamonds);
}

// Has three endings, with isReward tested first, so it wins if isWinPanel is set too.
void CountdownSettlement::OnReceiveComplete() {
  if (isReward) {
    if (UnlockPanel3D* panel = unlockPanel3D.Get()) engine::Object::Destroy(panel->GetGameObject());
    return;
  }
  if (!isWinPanel) {
    auto mediator = std::dynamic_pointer_cast<ShootMediator>(
        KTCore::OrrinFacade::Instance()->RetrieveMediator(ShootMediator::NAME));
    // The cast gives null if no such mediator is registered, and the battle is then not ended from
    // here.
    if (mediator) mediator->OnGameOver();
    return;
  }
  // Shows the result panel's weapon again before this settlement's object goes away.
  if (BattleResultPanel* result = battleResultPanel.Get())
    if (engine::GameObject* weapon = result->curWeapon.Get()) weapon->SetActive(true);
  engine::Object::Destroy(GetGameObject());
}

// Either panel may be unset; whichever is there is refreshed.
void CountdownSettlement::RefreshResultPanels() {
  if (WinOrLosePanel* panel = winOrLose.Get()) panel->SetCurrency();
  if (BattleResultPanel* panel = battleResultPanel.Get()) panel->SetCurrency();
}

// Hides or shows whole button objects, used while a buff is outstanding; SetButtonsInteractable
// leaves them visible but blocks taps.
void CountdownSettlement::SetButtonsShown(bool shown) {
  if (engine::Button* b = clickToReceive.Get()) hud::SetActive(b->GetGameObject(), shown);
  if (engine::Button* b = doubleReward.Get()) hud::SetActive(b->GetGameObject(), shown);
}

void CountdownSettlement::SetButtonsInteractable(bool interactable) {
  if (engine::Button* b = clickToReceive.Get()) b->SetInteractable(interactable);
  if (engine::Button* b = doubleReward.Get()) b->SetInteractable(interactable);
}
