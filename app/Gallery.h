#pragma once
// `--gallery DIR` (with `--window` and `--levels`): a picture of each screen a player meets on
// the autoplayer's road, for a person to look at and for the gallery test to check. The window
// draws only the frames it keeps. Each screen is kept once, the first time it shows: the
// splash, the main menu, the settings, the roller, the battle at rest (just before the first
// drag that starts with the score HUD settled), mid-aim in that drag, right after its shot,
// the statement won and lost, the out-of-bullets offer, the reward panel, the level map of the
// menu scene (level 2's battle is left for it), the weapon screen and the pause panel. A panel is held on screen (the autoplayer waits) until its entry has played,
// then kept.
//
// Per screen DIR/<name>.ppm (the window's frame) and DIR/<name>.txt, what the test checks the
// picture against, in screen pixels from the lower left:
//   screen <name> <width>x<height> frame <n>
//   button <path> <x> <y> <w> <h> label <x> <y> <w> <h> "<text>"   (label 0 0 0 0 "" when none)
//   button <path> <x> <y> <w> <h> icon <sprite>                     (a button showing a picture)
//   text <path> <x> <y> <w> <h> colour <r> <g> <b> "<text>"        (0..255, as drawn)
//   image <path> <x> <y> <w> <h> sprite <name> colour <r> <g> <b>   (sprite - when plain)
//   target <x> <y> colour <r> <g> <b> | target none                 (battle screens; its material)
// A line "gallery: kept <name> (<file>)" is printed per screen.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>

namespace engine {
class WindowHost;
}

namespace boltmere {

class AutoPlayer;

class Gallery {
 public:
  Gallery(std::ostream& out, std::string dir, engine::WindowHost& window, const AutoPlayer& player);
  // Level 3's battle is paused once from the HUD's menu button (the pause panel kept), then
  // resumed by the panel's close button.
  static constexpr int kPauseLevel = 3;
  // Asks the autoplayer to lose the first play of kLostLevel (the lost screens) and to visit
  // the weapon screen on the next level's menu.
  static void Start(AutoPlayer& player);
  static constexpr int kLostLevel = 2;
  // After each frame: notes the screens that have come up and keeps those that have settled.
  void AfterFrame();
  // While a screen settles the autoplayer waits.
  bool Holding() const { return !settling_.empty() || pauseStage_ == 1 || pauseStage_ == 2; }
  int Kept() const { return static_cast<int>(kept_.size()); }

  // The names of every screen the gallery keeps, in road order.
  static const char* const kScreens[];

 private:
  void Keep(const std::string& name);
  void WriteFacts(const std::string& name, const std::string& file);
  void Pause();

  std::ostream& out_;
  std::string dir_;
  engine::WindowHost& window_;
  const AutoPlayer& player_;
  std::int64_t frame_ = 0;
  std::set<std::string> kept_;
  std::string settling_;  // the screen being held until it has settled
  int settleFrames_ = 0;
  std::map<std::string, int> seen_;  // frames in a row a screen has shown
  int lastShots_ = 0;
  int pauseStage_ = 0;  // 0 waiting, 1 menu button tapped, 2 panel kept and closing, 3 done
  int pauseFrames_ = 0;
};

}  // namespace boltmere
