/*
 * Steps a small state machine once per frame from a level's settlement to the next level.
 * `AfterFrame` reads which panels are open, taps at most one button and moves on with `To`, which
 * restarts the step's clock. The end comes from outside the steps: the "ENTER_LEVEL" listener
 * writes the level into `entered_`, which `Done` reads. A step that outlasts its limit fills
 * `why_`, which `Failed` reads. When a statement lacks its buttons, `FallBack` replaces the taps
 * with direct calls on the battle data.
 */
#include "app/SettlementRoad.h"

#include <ostream>
#include <vector>

#include "app/UiReading.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/ScriptedInputSource.h"
#include "engine/Sdk/IronSource.h"
#include "engine/UI/Text.h"
#include "game/core/Messenger.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/menus/CountdownSettlement.h"

namespace boltmere {

namespace {
using Tag = Vanto::GlobalConstans::UITag;
constexpr int kTapFrames = 5;  // frames a tap is given to act before the screen is read again
constexpr double kCountUpWait = 5.0;  // seconds the countdown settlement's count-up is waited for
}  // namespace

// Level 20 is run 2 and reads entry 1 of the list; 5 or 25 returns 0 at once.
int GrantRunWeaponAsTheRewardPanel(int level) {
  if (level < 10 || level % 10 != 0) return 0;
  // The list is made on first use and stored, so later calls find it set.
  const std::vector<std::int32_t>& list = Vanto::GlobalConstans::RewardWeaponList()
                                              ? *Vanto::GlobalConstans::RewardWeaponList()
                                              : *(Vanto::GlobalConstans::RewardWeaponList() =
                                                      Vanto::GlobalConstans::MakeRewardWeaponList());
  const int run = level / 10;
  kelvo::Player& player = kelvo::Player::Instance();
  // The recorded reward level makes the grant happen once: with 20 recorded, passing 10 or 20
  // again returns 0.
  if (run >= static_cast<int>(list.size()) || player.GetMaxRewardLevel() >= level) return 0;
  const std::int32_t weapon = list[static_cast<std::size_t>(run - 1)];
  // A zero entry grants nothing and leaves the recorded level as it was.
  if (weapon == 0) return 0;
  GlobalDataSource::Instance().ShowWeaponModelInfo(weapon);
  player.SetMaxRewardLevel(level);
  return weapon;
}

SettlementRoad::SettlementRoad(std::ostream& out, engine::ScriptedInputSource& source, int level, bool won,
                               double limit, int timedIndex, bool goOn)
    : out_(out), source_(source), level_(level), won_(won), limit_(limit), goOn_(goOn), timedIndex_(timedIndex) {
  // The callback holds its own share of the counter instead of `this`, so it does not depend on
  // the object's lifetime. It is registered before the first tap, so no level entry caused by a
  // tap is missed.
  std::shared_ptr<int> entered = entered_;
  listener_ = engine::Action<int>([entered](int next) { *entered = next; });
  Messenger::AddListener<Events::EnterLevel>(listener_);
  To(Step::Statement);
}

SettlementRoad::~SettlementRoad() {
  // Removal needs the same action that was added; it is skipped when the messenger no longer has
  // the event.
  if (Messenger::HasEvent<Events::EnterLevel>()) Messenger::RemoveListener<Events::EnterLevel>(listener_);
}

// Unscaled time, so a paused or slowed game still reaches the limit.
double SettlementRoad::InStep() const { return engine::Time::GetUnscaledTimeAsDouble() - stepStart_; }

// Leaves `quietFrames_` alone: a step change without a tap is followed up on the very next frame,
// one with a tap waits as `Tap` asks.
void SettlementRoad::To(Step s) {
  step_ = s;
  stepStart_ = engine::Time::GetUnscaledTimeAsDouble();
}

void SettlementRoad::Tap(engine::GameObject* go, const char* what) {
  out_ << "autoplayer: level " << level_ << ": " << what << "\n";
  source_.TapOn(PathOf(go));
  quietFrames_ = 0;
}

// A missing, hidden or disabled button is waited for alike, since `ButtonOf` gives null for each.
// The limit counts from the start of the current step, not from the first call here, so time
// already spent in the step is included.
void SettlementRoad::TapWhenUsable(engine::GameObject* element, const char* what, Step next, const char* never) {
  if (engine::GameObject* button = ButtonOf(element)) {
    Tap(button, what);
    To(next);
  } else if (InStep() > limit_) {
    why_ = never;
  }
}

void SettlementRoad::AfterFrame() {
  if (Done() || Failed()) return;
  // After a tap the next four calls return here and the fifth reads the screen. Without this pause
  // a panel that has not yet reacted would be tapped again.
  if (++quietFrames_ < kTapFrames) return;
  // The reward panel, whenever it opens: its Play leads to the next level behind the blink.
  if (step_ != Step::Blink && PanelOpen(Tag::BattleReward)) {
    TapWhenUsable(PanelNamed(Tag::BattleReward, "PlayBtn"), "the reward panel opens; tapping its Play", Step::Blink,
                  "the reward panel shows no Play button");
    return;
  }
  switch (step_) {
    case Step::Statement: {
      if (PanelOpen(Tag::StatementTimer)) {
        // Here the button only has to exist; one that exists but cannot be pressed yet is waited
        // for further down.
        if (!PanelChild(Tag::StatementTimer, "Frame/Button")) return FallBack("the timed statement offers no collect button");
        if (!CountUpSeen()) return;
        // No coins: no x4 offer, so collect.
        const engine::GameObject* x4 = PanelChild(Tag::StatementTimer, "Frame/SureButton");
        // Index 0 collects, 1 to 3 take the x4 offer with a different ad result each, and 4 starts
        // over; index 6 gives mode 2, the failing ad. Without a visible x4 button the turn is
        // spent on collect.
        const int mode = x4 && x4->GetActiveSelf() ? timedIndex_ % 4 : 0;
        if (mode == 0) {
          TapWhenUsable(PanelChild(Tag::StatementTimer, "Frame/Button"), "the timed statement shows its coins; tapping collect",
                        Step::Reward, "the timed statement's collect button never became usable");
          return;
        }
        using Show = engine::sdk::IronSource::Script::RewardedShow;
        static const char* const kTaps[] = {"", "the timed statement shows its coins; tapping x4 (the rewarded ad succeeds)",
                                            "the timed statement shows its coins; tapping x4 (the rewarded ad fails)",
                                            "the timed statement shows its coins; tapping x4 (the rewarded ad never answers)"};
        // The ad's result is set before the tap that asks for the ad, so the script is in place
        // when the ad is shown.
        engine::sdk::IronSource::Agent().GetScript().rewardedShow =
            mode == 1 ? Show::Rewarded : mode == 2 ? Show::Failed : Show::Silent;
        TapWhenUsable(PanelChild(Tag::StatementTimer, "Frame/SureButton"), kTaps[mode], Step::TimedAd,
                      "the timed statement's x4 button never became usable");
        return;
      }
      if (PanelOpen(Tag::Statement)) {
        // Tested for wins as well, although a win does not tap it: its absence marks a statement
        // that has no buttons at work, and waiting for a pass step would then run into the limit.
        if (!PanelNamed(Tag::Statement, "ReplaceButton")) return FallBack("the statement offers no way on");
        if (!won_ && goOn_) {
          TapWhenUsable(PanelNamed(Tag::Statement, "ContinueButton"), "the statement shows a loss; tapping go on",
                        Step::Blink, "the statement of a lost level shows no go-on button");
          return;
        }
        if (!won_) {
          TapWhenUsable(PanelNamed(Tag::Statement, "ReplaceButton"), "the statement shows a loss; tapping play again",
                        Step::Blink, "the statement of a lost level shows no play-again button");
          return;
        }
        // No tap on a win; the reward panel is picked up by the check above the switch.
        To(Step::PassStep);  // a pass: its pass step opens the reward panel by itself
        return;
      }
      if (InStep() > limit_) why_ = "no settlement panel is open";
      return;
    }
    case Step::TimedAd: {
      // Paid by the ad: the statement's pass step follows. Failed or unanswered: the x4 button
      // comes back and the coins are collected as they are.
      if (!PanelOpen(Tag::StatementTimer)) {
        To(Step::Reward);
        return;
      }
      // The x4 button being usable again is the sign that the ad ended without paying. The script
      // goes back to a succeeding ad first, so this turn's failure does not carry over to later
      // ads.
      if (ButtonOf(PanelChild(Tag::StatementTimer, "Frame/SureButton"))) {
        engine::sdk::IronSource::Agent().GetScript().rewardedShow = engine::sdk::IronSource::Script::RewardedShow::Rewarded;
        TapWhenUsable(PanelChild(Tag::StatementTimer, "Frame/Button"), "the x4 ad gave nothing; tapping collect",
                      Step::Reward, "the timed statement's collect button never became usable");
        return;
      }
      if (InStep() > limit_) why_ = "the timed statement's x4 ad never ended";
      return;
    }
    // These steps just watch the clock; they are left through the reward panel check above the
    // switch.
    case Step::PassStep:
    case Step::Reward:
      if (InStep() > limit_) why_ = "the settlement closed but the reward panel did not open";
      return;
    // Ends by `Done` at the top of the function, not by a further step.
    case Step::Blink:
      if (InStep() > limit_) why_ = "the way on did not enter a level";
      return;
  }
}

// Beside the timed statement the battle view brings up its countdown settlement once the weapon
// button has slid away; a player reads its count-up before going on. Without one in a while
// (a battle view without its countdown), on.
bool SettlementRoad::CountUpSeen() {
  // Once true the answer is kept, so the settlement may vanish afterwards without holding up the
  // tap.
  if (countUpSeen_) return true;
  for (const CountdownSettlement* settle : engine::GameObject::FindObjectsOfType<CountdownSettlement>()) {
    const engine::Text* text = settle->dollarText.Get();
    // The shown text must equal the final sum: with 120 dollars, "119" is still counting.
    // Settlements not beside a statement are ignored.
    if (!settle->besideStatement || !text || text->GetText() != std::to_string(settle->dollars)) continue;
    out_ << "autoplayer: level " << level_ << ": the countdown settlement counts up " << settle->dollars << " coins\n";
    countUpSeen_ = true;
  }
  // The wait runs from the start of the `Statement` step, and running out counts as seen, so a
  // missing countdown delays the run without failing it.
  if (!countUpSeen_ && InStep() > kCountUpWait) countUpSeen_ = true;
  return countUpSeen_;
}

// Goes through the whole level end within one call, so its order matters: the timed result is read
// while its panel is still open, then the panels are closed, then the pass is booked, and last the
// level is left.
void SettlementRoad::FallBack(const char* why) {
  fellBack_ = true;
  BattleDataSource& battle = BattleDataSource::Instance();
  // A timed level is won by the coins its hits paid, as its statement settles it.
  if (PanelOpen(Tag::StatementTimer)) {
    // Must come before the result is read, since it settles the timed level. A missing proxy
    // counts as a loss.
    battle.SetTimerLevelData();
    const KT::Data::PlayerProxy* proxy = battle.playerProxy();
    won_ = proxy && proxy->shootParam().winLose == KT::Data::WinOrLose::Win;
  }
  out_ << "autoplayer: level " << level_ << ": " << why << "; going on as its "
       << (won_ ? "pass and the reward panel's Play do" : "play again does") << "\n";
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) {
    ui->CloseController(Tag::Statement);
    ui->CloseController(Tag::StatementTimer);
  }
  if (won_) {
    battle.PassLevelChangeParam();
    battle.CloseBattleUI();
    // Granted before `OnGameOver`, which saves the player, so that the save holds the weapon.
    if (const int weapon = GrantRunWeaponAsTheRewardPanel(level_))
      out_ << "autoplayer: level " << level_ << ": the first pass grants weapon " << weapon << "\n";
  }
  battle.OnGameOver(false);
  // Checked right after the call, so the event has to arrive while `OnGameOver` runs; one sent
  // later would leave the road marked as failed.
  if (!Done()) why_ = "the level end sent no \"ENTER_LEVEL\"";
}

}  // namespace boltmere
