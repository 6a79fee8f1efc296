#pragma once
// The autoplayer's way out of a battle into the menu scene "Game" and back, as a player goes:
// before the level's first shot it leaves the battle by the older pause panel's main button
// or by the pause button's quit dialog and its home button, waits for the menu scene's level
// map, taps the map cell of the level it left, and the entry pop-up's play button; done once
// the game has left the menu scene for that level's battle (the autoplayer then waits for the
// battle as after any level entry). It taps by path through the scripted input source and
// reads only what the screen shows (the scene, the map's cells, the pop-up, the dialog's
// parts); one line per step, starting "autoplayer: map: ".
#include <iosfwd>
#include <string>

namespace engine {
class ScriptedInputSource;
class GameObject;
}  // namespace engine

namespace boltmere {

class MapRoad {
 public:
  // PauseResume only pauses the battle by the pause button's quit dialog and resumes it by
  // the dialog's cancel: the battle is not left.
  enum class Way { PausePanel, QuitDialog, PauseResume };

  // The levels whose battle is left for the map once, and by which way; false for the others.
  static bool WayFor(int level, Way& way);

  MapRoad(std::ostream& out, engine::ScriptedInputSource& source, int level, Way way, double limit = 30.0);

  // Each frame until Done() or Failed().
  void AfterFrame();
  bool Done() const { return step_ == Step::Done; }
  bool Failed() const { return !why_.empty(); }
  // Done without leaving the battle (the dialog was cancelled): play goes on where it stood.
  bool Resumed() const { return resumed_; }
  const std::string& Why() const { return why_; }

 private:
  enum class Step { Leave, Dialog, Map, Cell, Popup, Loading, Cancelled, Done };

  void To(Step s);
  double InStep() const;
  void Tap(engine::GameObject* go, const std::string& what);
  void Fail(const std::string& why);

  std::ostream& out_;
  engine::ScriptedInputSource& source_;
  int level_;
  Way way_;
  double limit_;
  Step step_ = Step::Leave;
  double stepStart_ = 0.0;
  int quietFrames_ = 0;  // frames since the last tap, so a tap is not sent twice
  std::string why_;
  bool resumed_ = false;
};

}  // namespace boltmere
