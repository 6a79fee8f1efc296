#pragma once
// The autoplayer's way from a level's settlement to the next battle's entry, as a player goes:
// the statement's buttons when it shows them (a lost level: play again, or go on), its pass step that
// opens the after-battle reward panel (tag BattleReward), whose Play leads on behind the blink;
// the timed statement's collect button, once the countdown settlement beside it has counted up
// the battle's take. It taps by path through the scripted input source and
// is done once the game sends "ENTER_LEVEL" (the level flow then loads that level).
//
// A settlement that offers no way on (a least-form statement without its buttons, pass step or
// reward panel) is gone through as its real path goes, by the game's own level-end calls: the
// statement's pass (`BattleDataSource::PassLevelChangeParam`, the battle panels closed), the
// reward panel's grant of a tenth level's weapon on its first pass, and its Play
// (`BattleDataSource::OnGameOver`, which saves the player and sends "ENTER_LEVEL").
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/Core/Action.h"

namespace engine {
class ScriptedInputSource;
class GameObject;
}  // namespace engine

namespace boltmere {

class SettlementRoad {
 public:
  // `level` was just played; `won` as its stored result says. `limit`: seconds each step may take.
  // `timedIndex`: how many timed statements the run has settled before; the timed statement is
  // settled in turn by collect, by x4 with the rewarded ad succeeding, failing, and never
  // answering (the ads stand-in's script), the last two followed by collect. `goOn`: a lost
  // level is left by the statement's go on (back to the level with its menu), else by play again.
  SettlementRoad(std::ostream& out, engine::ScriptedInputSource& source, int level, bool won, double limit = 30.0,
                 int timedIndex = 0, bool goOn = false);
  ~SettlementRoad();
  SettlementRoad(const SettlementRoad&) = delete;
  SettlementRoad& operator=(const SettlementRoad&) = delete;

  // Each frame until Done() or Failed().
  void AfterFrame();
  bool Done() const { return *entered_ > 0; }
  // The level the game entered.
  int Entered() const { return *entered_; }
  bool Failed() const { return !why_.empty(); }
  const std::string& Why() const { return why_; }
  // The way was gone through by the game's level-end calls (no real panel offered it).
  bool FellBack() const { return fellBack_; }

 private:
  enum class Step { Statement, TimedAd, PassStep, Reward, Blink };

  void Tap(engine::GameObject* go, const char* what);
  // Taps the button on `element` once it is usable and goes on to `next`; `never` after the limit.
  void TapWhenUsable(engine::GameObject* element, const char* what, Step next, const char* never);
  void FallBack(const char* why);
  // The timed statement's countdown settlement beside it has counted up (or is not coming).
  bool CountUpSeen();
  void To(Step s);
  double InStep() const;

  std::ostream& out_;
  engine::ScriptedInputSource& source_;
  int level_;
  bool won_;
  double limit_;
  bool goOn_ = false;
  Step step_ = Step::Statement;
  double stepStart_ = 0.0;
  int quietFrames_ = 0;  // frames since the last tap, so a tap is not sent twice
  bool fellBack_ = false;
  bool countUpSeen_ = false;
  int timedIndex_ = 0;
  std::string why_;
  std::shared_ptr<int> entered_ = std::make_shared<int>(0);
  engine::Action<int> listener_;
};

// The first pass of a tenth level grants its run's weapon (the reward weapon list, entry
// level / 10 - 1) once, as the after-battle reward panel does; used by the fallback only, and
// left for that panel once it leads the way. Returns the weapon id granted, 0 for none.
int GrantRunWeaponAsTheRewardPanel(int level);

}  // namespace boltmere
