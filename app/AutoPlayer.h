#pragma once
// Plays the game through the scripted input source as a player would: it reads the screen
// state between frames and sends touches. Only when asked for levels, it taps the splash's
// enter button once, then plays them one by one: start of play once the battle is loaded, a
// wait for the ready rig, a drag begun where no UI is, steered each frame until the line of
// aim (eye to the crosshair's centre, as the eye camera sees it) lies on a visible target's
// centre, or off it into the wind the HUD shows, held until aimed and settled, released; then
// it waits for the shot camera to finish and the rig to be ready again, until the battle's
// mediator ends the match; then the level's settlement leads on to the next level
// (`SettlementRoad`). One line per shot and one per level go to the output, a progress line
// every tenth level and a summary table at the end; a wait that runs out stops the run with a
// line saying what never came. One per run, made by the application driver.
//
// What it reads: the rig's readiness (load mask, status, drag input switch, bullet in flight,
// filling), the crosshair centre and the round's real targets through the eye camera, the
// round's wind as the HUD's wind indicator shows it, UI under a screen point, the battle score
// shown to the player, the match end and the stored result. It changes nothing in the game but through touches, the start of play, the level
// entry and the least-form settlement's level-end calls (see SettlementRoad).
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/Action.h"
#include "engine/Core/Ref.h"

namespace engine {
class ScriptedInputSource;
class GameObject;
}  // namespace engine
class LocalMoveCamera;
class Shooter;
class TargetObject;

namespace boltmere {

// Watches the shot camera's end-of-shot handler `CameraTrackFinished` without taking it over:
// the handler the battle view set is wrapped so that it still runs first, then the raise is
// counted. A camera type without that handler is not watched (Available() false).
template <class Cam>
class TrackFinishedWatch {
 public:
  static constexpr bool Available() { return requires(Cam& c) { c.CameraTrackFinished; }; }
  // Wraps the camera's current handler unless it is already the wrapper; call each frame, so a
  // handler the view sets again is wrapped again.
  void Watch(Cam* cam) {
    if constexpr (Available()) {
      if (!cam || (mine_ && cam->CameraTrackFinished == mine_)) return;
      engine::Action<> before = cam->CameraTrackFinished;
      std::shared_ptr<int> raised = raised_;
      mine_ = engine::Action<>([before, raised] {
        before();
        ++*raised;
      });
      cam->CameraTrackFinished = mine_;
    } else {
      (void)cam;
    }
  }
  int Raised() const { return *raised_; }

 private:
  engine::Action<> mine_;
  std::shared_ptr<int> raised_ = std::make_shared<int>(0);
};

class MenuTour;
class MapRoad;
class SwitchWeaponVisit;
class SettlementRoad;

// One played level as the run's line and summary table give it.
struct LevelRecord {
  int level = 0;
  std::string weapon;  // "Ranger (rifle)"
  std::string kind;    // "shots", "crown" (shots with a crown threshold) or "timed"
  int rounds = 0;
  int score = 0;
  std::string medal;
  bool passed = false;  // the settlement led on to the next level (the last one: saved as passed)
  int shots = 0;
  int coins = 0;       // the balance after its settlement
  int coinsWon = 0;    // what the settlement paid
  std::int64_t frames = 0;
};

class AutoPlayer {
 public:
  // Waits, in seconds of game time (unscaled): each ends the run with a line when it runs out.
  struct Limits {
    double battleLoad = 90.0;  // from the level entry to a loaded battle
    double ready = 30.0;       // until the rig is ready for the next drag
    double steer = 12.0;       // a drag that does not settle on its target is released anyway
    double fire = 2.0;         // from the lift until the shot leaves
    double shot = 30.0;        // from the shot until the camera has finished and it is counted
    double settle = 30.0;      // from the match end until its result is stored
    double level = 600.0;      // a whole level
  };

  // `levels` for a run through every level: until the last level is passed.
  static constexpr int kAllLevels = -1;
  // Installs a scripted input source as the application's input. `levels` 0: touches nothing.
  // `firstLevel` > 0: the first battle is that level, picked as on the level map once the
  // game has entered its own first battle (the main menu tour is then left out).
  explicit AutoPlayer(std::ostream& out, int levels = 0, int firstLevel = 0);
  AutoPlayer(std::ostream& out, int levels, Limits limits, int firstLevel = 0);
  ~AutoPlayer();
  // Looks at the screen after a frame and queues the next touches.
  void AfterFrame();

  bool PressedEnter() const { return pressedEnter_; }
  // Every level asked for was played to its end.
  bool Finished() const { return stage_ == Stage::Done; }
  // A wait ran out (the line saying which was printed).
  bool Failed() const { return stage_ == Stage::Failed; }
  // Says where the autoplayer stands; for the line of a run stopped from outside.
  std::string Where() const;
  int Shots() const { return totalShots_; }
  // Between a level's start of play and its settlement (the battle's own frames).
  int Level() const { return levelId_; }
  bool InBattle() const { return stage_ >= Stage::WaitReady && stage_ <= Stage::Ending; }
  // From the settlement's panel with the level's result to the next level's entry.
  bool InSettlement() const { return stage_ == Stage::Settling; }
  // A shot's drag is under way (touch down, steering).
  bool Dragging() const { return stage_ == Stage::Dragging; }
  // The first play of `level` aims well above its targets, so that every shot misses and the
  // level is lost through the out-of-bullets offer (the gallery's lost screens); a replay is
  // played as usual.
  void MissFirstPlayOf(int level) { missLevel_ = level; }
  // Each shot is laid `px` screen pixels at most off its target's centre (uniform over the disc),
  // where a generator seeded from the run's seed says, so some shots land off the centre or
  // miss; 0 (the default) lays every shot on the centre and draws nothing.
  void SetAimError(double px);
  // The weapon screen is visited once, on the menu of the first level played after `level`
  // (kWeaponVisitAfter unless set).
  void VisitWeaponScreenAfter(int level) { weaponVisitAfter_ = level; }
  const std::vector<LevelRecord>& Records() const { return records_; }
  // The scripted source its touches go to (the application's input unless a relay takes them).
  const std::shared_ptr<engine::ScriptedInputSource>& Source() const { return source_; }
  // Steers in whole pixels, as a mouse moves (its touches are played as the window's mouse).
  void SetWholePixels(bool whole) { wholePixels_ = whole; }

 private:
  enum class Stage { Splash, WaitBattle, WaitReady, Dragging, Released, Flying, Ending, Settling, Done, Failed };
  struct Steering {
    glm::vec2 lastError{0.0f}, lastStep{0.0f}, lastDelta{0.0f}, gain{0.0f};
    bool haveError = false;
    int frames = 0;
    int settled = 0;  // frames in a row on target
  };

  void TapSplash();
  void WaitBattle();
  void StartPlay();
  void WaitReady();
  void BeginDrag();
  void Steer();
  void Release(const char* why);
  void WaitFired();
  void ReportShot();
  void WaitShotEnd();
  void WaitResult();
  bool MatchEnded() const;
  // The out-of-bullets offer, when it is open: declined, or taken with the rewarded ad
  // succeeding, failing or never answering (in turn over the run's offers); true while it holds
  // the battle.
  bool AnswerOffer();
  // The level's settlement panel is open (it opens once the result is stored).
  static bool SettlementOpen();
  void Settle();
  // After a level's settlement: the next level, or the end of the run.
  void LevelOver(int entered);
  void PrintSummary() const;
  // Steps the way out to the level map and back (mapRoad_) until the battle is entered again.
  void FollowMapRoad();
  // Steps the look at the battle's weapon switch (switch_) until its panel has closed.
  void FollowSwitch();
  // Leaves the battle for `level` as the level map's pick and the settlement's next do.
  void EnterLevel(int level);
  void Fail(const std::string& what);
  void To(Stage s);
  double Now() const;
  double InStage() const { return Now() - stageStart_; }
  // The eye camera's view of the cross centre and of where it must lie to hit a target's centre
  // (AimPoint), screen pixels; false when the target is behind the eye or off the screen.
  bool ScreenError(const TargetObject* target, glm::vec2& error, float& radiusPx) const;
  // Where the crosshair must lie for the shot to reach `point` in the wind the HUD shows.
  glm::vec3 AimPoint(glm::vec3 point) const;
  TargetObject* PickTarget() const;
  void WatchReactions();
  bool FreePoint(glm::vec2& at) const;
  int Score() const;
  std::string HudLine() const;
  bool HudBarMoving() const;
  std::string Line() const;

  std::ostream& out_;
  std::shared_ptr<engine::ScriptedInputSource> source_;
  int levels_ = 0;
  int firstLevel_ = 0;
  Limits limits_;
  bool pressedEnter_ = false;
  bool wholePixels_ = false;
  Stage stage_ = Stage::Splash;
  double stageStart_ = 0.0, levelStart_ = 0.0;
  bool startedPlay_ = false;
  double battleSeen_ = -1.0;
  engine::Ref<Shooter> shooter_;
  // The active rigs found while waiting for a battle, looked for again only after the object
  // trees changed shape (engine/Core/TreeChanges.h).
  std::vector<engine::Ref<Shooter>> rigs_;
  std::uint64_t rigsAt_ = 0;
  engine::Ref<engine::GameObject> previousRig_;
  int levelIndex_ = 0;  // levels begun
  int levelId_ = 0;
  int missLevel_ = 0;
  int weaponVisitAfter_ = kWeaponVisitAfter;
  int shots_ = 0, totalShots_ = 0, tries_ = 0;
  std::int64_t levelFrames_ = 0;
  engine::Ref<TargetObject> target_;
  int targetId_ = 0;
  glm::vec2 finger_{0.0f};
  double dragStart_ = 0.0;
  Steering steer_;
  int scoreBefore_ = 0, goldBefore_ = 0;
  int hudFrames_ = 0;
  int cameraBefore_ = 0;
  TrackFinishedWatch<LocalMoveCamera> camera_;
  std::unique_ptr<MenuTour> tour_;  // the first level's walk through the main menu
  std::unique_ptr<SwitchWeaponVisit> switch_;  // the weapon switch panel opened and closed once
  bool switchVisited_ = false;
  std::unique_ptr<MapRoad> mapRoad_;  // a battle left for the level map and entered again from it
  std::set<int> mapVisited_;          // levels whose battle was left for the map
  std::set<std::string> reactionsSeen_;  // the special targets' reactions this level showed
  std::set<int> pendingReplacements_;    // rows that replace a dead target at a round start
  std::unique_ptr<SettlementRoad> road_;  // from the level's settlement to the next entry
  LevelRecord current_;
  int coinsBefore_ = 0;
  int lossesInRow_ = 0;
  double aimError_ = 0.0;
  std::uint64_t aimState_ = 0;  // the aim error's generator (splitmix64)
  glm::vec2 aimOffset_{0.0f};   // this drag's error, screen pixels
  // The out-of-bullets offers met, and how the open one is answered (0 decline, 1 the ad
  // succeeds, 2 it fails, 3 it never answers; the last two are declined once the ad gave nothing).
  int offers_ = 0;
  int offerMode_ = -1;  // -1: no offer being answered
  int offerFrames_ = 0;
  int timedSettled_ = 0;  // timed levels whose settlement was begun
  bool weaponsVisited_ = false;
  static constexpr int kWeaponVisitAfter = 20;  // by then the tenth levels granted two rifles
  // A lost level is played again straight away this many times in a row; the next loss goes on
  // (back to the level's menu). Lost kLossesToStop times in a row, the run stops.
  static constexpr int kPlayAgain = 2;
  static constexpr int kLossesToStop = 6;
  std::vector<LevelRecord> records_;
};

}  // namespace boltmere
