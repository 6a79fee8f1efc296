#pragma once
// The autoplayer's one look at the battle's weapon switch, as a player takes it: between
// shots, when the battle HUD shows its weapon button (more than one weapon of the
// level's kind to choose from), it taps the button, waits for the switch panel, reads its list
// and which weapon is switched on, and closes it by its close button without switching; done
// once the panel has gone and the weapon button is back. Taps by path through the scripted
// input source; one line per step, starting "autoplayer: switch: ".
#include <iosfwd>
#include <string>

namespace engine {
class ScriptedInputSource;
}

namespace boltmere {

class SwitchWeaponVisit {
 public:
  // The open battle HUD shows its weapon button now.
  static bool Offered();

  SwitchWeaponVisit(std::ostream& out, engine::ScriptedInputSource& source, int level, double limit = 30.0);

  // Each frame until Done() or Failed().
  void AfterFrame();
  bool Done() const { return step_ == Step::Done; }
  bool Failed() const { return !why_.empty(); }
  const std::string& Why() const { return why_; }

 private:
  enum class Step { Open, Closing, Done };

  void To(Step s);
  void Fail(const std::string& why);

  std::ostream& out_;
  engine::ScriptedInputSource& source_;
  int level_;
  double limit_;
  Step step_ = Step::Open;
  double stepStart_ = 0.0;
  int quietFrames_ = 0;
  std::string why_;
};

}  // namespace boltmere
