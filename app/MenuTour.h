#pragma once
// The autoplayer's walk through the main menu laid over the loaded battlefield, before the
// first level's play starts, as a player would go: the start button while the field still
// loads (the gate's tip), the coins the menu shows, the settings panel with its mute switch
// turned and turned back, then the start button through its gate. It taps UI by path through
// the scripted input source and reads only what the screen shows (texts, toggles, tips, open
// panels) plus the held audio state the switch drives. One line per step. Made and stepped by
// the AutoPlayer; it changes nothing but through taps, and the roller's start when the gate
// asks for the roller.
//
// The roller is spun as a player would on two levels: the free spin of its unlock level and,
// later, one spin paid by its interstitial (`kAdSpinLevel`); the reel is read once it stops and
// its Sure taken. After the battle `RollerUse` says in one line what the roller gave and how
// the battle used it (the weapon fired, the coin multiplier paid, the weapon given back).
#include <iosfwd>
#include <memory>
#include <set>
#include <string>

#include "engine/Core/Action.h"
#include "engine/Core/Log.h"

namespace engine {
class ScriptedInputSource;
class GameObject;
}  // namespace engine

namespace boltmere {

class MenuTour {
 public:
  // `startOnly`: the later levels' walk, only the start button through its gate.
  // `pickedLevel`: the battle is a level picked past the save's progress (`--level`), which the
  // menu's level wheel does not show: the roller is gone through at once, as its Sure goes, before
  // the wheel snaps back to the save's next level.
  // `weaponVisit`: before start, the weapon screen is opened from the main menu's weapon button:
  // one strengthen step of the shown weapon when the coins pay for it, another owned weapon of
  // the tab equipped when there is one, and the screen left again (a screen that does not answer
  // is left as it stands; the start follows either way).
  MenuTour(std::ostream& out, engine::ScriptedInputSource& source, double stepLimit = 10.0, bool startOnly = false,
           bool pickedLevel = false, bool weaponVisit = false);
  ~MenuTour();
  MenuTour(const MenuTour&) = delete;
  MenuTour& operator=(const MenuTour&) = delete;

  // Each frame while the field loads: taps start once the menu shows and reads the tip.
  void WhileLoading();
  // Each frame once the field is loaded, until Done() or Failed().
  void AfterLoad();
  bool Done() const { return stage_ == Stage::Done; }
  bool Failed() const { return stage_ == Stage::Failed; }
  const std::string& Why() const { return why_; }
  // The tour left the menu through the roller's start: play is already under way.
  bool EnteredGame() const { return enteredGame_; }
  // The later level whose roller is spun through its interstitial.
  static constexpr int kAdSpinLevel = 26;
  // Once the battle has settled: when this opening's roller was spun, one line on what it gave
  // and how the battle used it. `weaponFired` names the weapon the battle fired last,
  // `coinsWon` what its settlement paid.
  void RollerUse(const std::string& weaponFired, int coinsWon);

 private:
  enum class Stage {
    Coins,
    OpenSettings,
    ToggleOn,
    ToggleBack,
    CloseSettings,
    Start,
    Gate,
    Rating,
    RollerSpin,
    RollerSure,
    RecommendContinue,
    WeaponOpen,
    WeaponStep,
    WeaponStepped,
    WeaponBrowse,
    WeaponLeave,
    GunAdOpen,
    GunAdPage,
    GunAdLeave,
    Done,
    Failed
  };

  bool Tap(engine::GameObject* go);
  void To(Stage s);
  void Fail(const std::string& why);
  bool TimedOut(const char* what);
  std::set<const engine::GameObject*> ShownTips() const;
  // The text of a tip shown now that was not in `before`; empty when none.
  std::string NewTip(const std::set<const engine::GameObject*>& before) const;
  // When the gate asked for the roller: taps its Sure once it shows one, else (no roller panel
  // yet) goes on as its Sure does; true then.
  bool AskedForRoller();
  // The roller's reel is spun on this level (it is not spun yet); false when not.
  bool SpinsHere() const;
  void WhileSpinning();

  std::ostream& out_;
  engine::ScriptedInputSource& source_;
  double stepLimit_;
  bool pickedLevel_;
  bool weaponVisit_;
  // After the weapon screen, the menu's gift button (the ad-for-weapon screen) is visited once.
  bool gunAdVisit_;
  // The weapon screen's visit: the shown weapon's name and the coins before the step, browses.
  std::string weaponShown_;
  int coinsBefore_ = 0;
  int browses_ = 0;
  bool browsingRight_ = false;
  // The weapon visit's own steps; false when the screen is not there to go on with.
  void WeaponVisit();
  void LeaveWeapons(const std::string& why);
  // The ad-for-weapon screen's visit: opened, paged once, left without watching an ad.
  void GunAdVisit();
  Stage stage_ = Stage::Coins;
  double stageStart_ = 0.0;
  int frames_ = 3;  // frames since the last tap; the menu is read at once
  std::string why_;
  bool enteredGame_ = false;
  // While loading: 0 not tapped, 1 tapped and waiting for the tip, 2 answered.
  int loadingTap_ = 0;
  double loadingTapAt_ = 0.0;
  std::set<const engine::GameObject*> tipsBefore_;
  bool musicBefore_ = false;
  // The roller's spin of this opening: tapped, the item won (0: none), the weapon in use of the
  // level's kind before it, the level.
  bool spinTapped_ = false;
  int rollerWon_ = 0;
  int weaponBefore_ = -1;
  int weaponKind_ = -1;
  int spinLevel_ = 0;
  std::shared_ptr<bool> rollerAsked_ = std::make_shared<bool>(false);
  engine::Log::Listener listener_;
};

}  // namespace boltmere
