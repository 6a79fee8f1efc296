/*
 * Plays one detour around a battle with scripted taps, one step at a time. A way either leaves for
 * the menu scene and comes back through the level map, a cell and the entry pop-up, or opens the
 * quit dialog and closes it again to play on. AfterFrame is called once per frame: it waits a few
 * frames after a tap, checks the step's time limit, then looks for what the step needs and either
 * acts and moves on or leaves the step for the next frame. Objects are searched for afresh each
 * time, so no pointer is held across a scene change.
 */
#include "app/MapRoad.h"

#include <ostream>

#include "app/UiReading.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Input/ScriptedInputSource.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiModule.h"
#include "game/battle_ui/PausePanelManager.h"
#include "game/battle_ui/QuitView.h"
#include "game/data/PhysicalContrl.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/EnterViewPanel.h"
#include "game/menus/GameView.h"
#include "game/shooting/BattleWidgets.h"

namespace boltmere {

namespace {
constexpr int kTapFrames = 5;  // frames a tap is given to act before the screen is read again
constexpr const char* kMenuScene = "Game";

// No active scene counts as not being in the menu.
bool InMenuScene() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene && scene->GetName() == kMenuScene;
}
// Where `go` lies on screen, as a tap by path finds it; for objects whose path is not their own
// (the map's cells share one).
bool ScreenCentre(engine::GameObject* go, glm::vec2& at) {
  auto* rt = dynamic_cast<engine::RectTransform*>(go->GetTransform());
  if (!rt) return false;
  engine::Component* camera = nullptr;
  // Climbs from the object itself to the nearest enabled canvas and takes its camera; without one
  // the camera stays null.
  for (engine::GameObject* g = go; g; g = g->ParentObject())
    if (auto* c = g->GetComponent<engine::Canvas>(); c && c->GetEnabled()) {
      camera = c->GetEventCamera();
      break;
    }
  // Layout runs before the measurement, so that the centre comes from current positions and not
  // from those before the last change.
  engine::UiModule::LayoutPass();
  at = engine::RectTransformUtility::RectCentreOnScreen(rt, camera);
  return true;
}
}  // namespace

// Returns false and leaves way untouched for a level without a detour, so a caller must check the
// result first.
bool MapRoad::WayFor(int level, Way& way) {
  // Early levels, so that a short run meets them too; each way once.
  if (level == 2) {
    way = Way::PausePanel;
    return true;
  }
  if (level == 3) {
    way = Way::PauseResume;
    return true;
  }
  if (level == 4) {
    way = Way::QuitDialog;
    return true;
  }
  return false;
}

MapRoad::MapRoad(std::ostream& out, engine::ScriptedInputSource& source, int level, Way way, double limit)
    : out_(out), source_(source), level_(level), way_(way), limit_(limit) {
  To(Step::Leave);
  // Starts as if the wait after a tap were already over, so the first AfterFrame acts at once.
  quietFrames_ = kTapFrames;
}

// Seconds since To last ran, on the same unscaled clock, so the limit doesn't depend on the game's
// time scale while a battle is paused.
double MapRoad::InStep() const { return engine::Time::GetUnscaledTimeAsDouble() - stepStart_; }

// Each change of step restarts the clock: the limit holds for one step, not for the whole detour.
void MapRoad::To(Step s) {
  step_ = s;
  stepStart_ = engine::Time::GetUnscaledTimeAsDouble();
}

// Logs the tap, sends it by path and starts the wait. Callers follow it with To, so the next step
// is first looked at when the tap has had time to act.
void MapRoad::Tap(engine::GameObject* go, const std::string& what) {
  out_ << "autoplayer: map: level " << level_ << ": " << what << "\n";
  source_.TapOn(PathOf(go));
  quietFrames_ = 0;
}

void MapRoad::Fail(const std::string& why) { why_ = "map: " + why; }

void MapRoad::AfterFrame() {
  if (Done() || Failed()) return;
  // After a tap the count starts at 0, so four calls return here and the fifth reads the screen.
  // It keeps growing while a step waits, so from then on each frame looks again.
  if (++quietFrames_ < kTapFrames) return;
  if (InStep() > limit_) {
    // Indexed by the step's number, so the texts must stay in the order of Step's values. Done has
    // no entry; a finished road returns above.
    static const char* const what[] = {"the battle's way out", "the quit dialog's home button", "the level map",
                                       "the map cell", "the entry pop-up's play button", "the battle's load",
                                       "the quit dialog's close"};
    std::string detail;
    // For the pop-up the message also says how far it got: not open, without a play button, with a
    // button that is shown but can't be used, or with a hidden one.
    if (step_ == Step::Popup) {
      auto* popup = engine::GameObject::FindObjectOfType<EnterViewPanel>();
      detail = !popup ? " (no pop-up opened)"
                      : !popup->btnPlay ? " (the pop-up has no play button)"
                                        : popup->btnPlay->GetGameObject()->GetActiveInHierarchy() ? " (play is not usable)"
                                                                                                  : " (play is hidden)";
    }
    // The cast drops the fraction, so a limit of 7.5 is reported as 7 s.
    Fail(std::string(what[static_cast<int>(step_)]) + " did not come within " + std::to_string(static_cast<int>(limit_)) +
         " s" + detail);
    return;
  }
  switch (step_) {
    case Step::Leave: {
      // This way looks for the pause panel and does not open it; the other two press the pause
      // button and go through the dialog. A button that is not ready changes nothing, and the step
      // tries again until the limit.
      if (way_ == Way::PausePanel) {
        auto* panel = engine::GameObject::FindObjectOfType<PausePanelManager>();
        if (engine::GameObject* main = panel ? ButtonOf(panel->btnMain ? panel->btnMain->GetGameObject() : nullptr)
                                             : nullptr) {
          Tap(main, "tapping the pause panel's main button");
          To(Step::Map);
        }
      } else {
        auto* pause = engine::GameObject::FindObjectOfType<PauseManager>();
        if (engine::GameObject* button = pause ? ButtonOf(pause->GetGameObject()) : nullptr) {
          Tap(button, "tapping the pause button");
          To(Step::Dialog);
        }
      }
      break;
    }
    case Step::Dialog: {
      auto* dialog = engine::GameObject::FindObjectOfType<QuitView>();
      // The dialog is read only once its fade-in has ended, as its parts and buttons are chosen
      // from what it shows then.
      if (!dialog || dialog->Status != QuitView::QuitStatus::FadeIn_End) break;
      engine::GameObject* part = dialog->ShootQuit.Get();
      if (way_ == Way::PauseResume) {
        // The battle part closes by its close button, the menu part by its cancel.
        const bool battlePart = part && part->GetActiveInHierarchy();
        engine::Button* button = battlePart ? dialog->close.Get() : dialog->cancel.Get();
        engine::GameObject* resume = ButtonOf(button ? button->GetGameObject() : nullptr);
        if (!resume) break;
        out_ << "autoplayer: map: level " << level_ << ": the quit dialog shows its " << (battlePart ? "battle" : "menu")
             << " part; the battle is " << (dialog->Pause ? "paused" : "not paused") << "\n";
        Tap(resume, battlePart ? "tapping the quit dialog's close to resume" : "tapping the quit dialog's cancel to resume");
        To(Step::Cancelled);
        break;
      }
      if (!part || !part->GetActiveInHierarchy()) {
        // The game does not take the scene for a battlefield: the dialog shows its menu part,
        // whose quit ends the application. Cancel it and play the level on.
        engine::GameObject* cancel = ButtonOf(dialog->cancel ? dialog->cancel->GetGameObject() : nullptr);
        if (!cancel) break;
        Tap(cancel, "the quit dialog shows its menu part (this battle's scene is not taken for a battlefield); "
                    "tapping its cancel");
        // From here the road ends as a resume does, with the battle played on, although the way
        // asked for the map.
        To(Step::Cancelled);
        break;
      }
      engine::Text* text = dialog->content.Get();
      out_ << "autoplayer: map: level " << level_ << ": the quit dialog shows \"" << (text ? text->text : std::string())
           << "\"; the battle is paused\n";
      if (engine::GameObject* home = ButtonOf(dialog->home ? dialog->home->GetGameObject() : nullptr)) {
        Tap(home, "tapping the quit dialog's home button");
        To(Step::Map);
      }
      break;
    }
    // Waits for the scene and for the map view in it. No tap is made, so the quiet count is not
    // reset and the cell is looked for in the very next frame.
    case Step::Map: {
      if (!InMenuScene()) break;
      auto* view = engine::GameObject::FindObjectOfType<GameView>();
      if (!view || !view->challengeView) break;
      out_ << "autoplayer: map: level " << level_ << ": the menu scene shows the level map (" << view->mChallenge.size()
           << " levels, stamina " << PhysicalContrl::physicalVaule() << ")\n";
      To(Step::Cell);
      break;
    }
    case Step::Cell: {
      int shown = 0;
      ChallengeItem* cell = nullptr;
      for (ChallengeItem* item : engine::GameObject::FindObjectsOfType<ChallengeItem>()) {
        // Hidden cells are neither counted nor chosen, even when the id matches.
        if (!item->GetGameObject()->GetActiveInHierarchy()) continue;
        ++shown;
        if (item->id == level_) cell = item;
      }
      engine::GameObject* button = cell ? ButtonOf(cell->btn ? cell->btn->GetGameObject() : nullptr) : nullptr;
      glm::vec2 at;
      // The position is filled only when a usable button was found and measured. The log lines
      // come after this test, so they appear once and not in each waiting frame.
      if (!button || !ScreenCentre(button, at)) break;
      out_ << "autoplayer: map: level " << level_ << ": " << shown << " cells on the map\n";
      // The cells share one path: the tap goes to where this one is.
      out_ << "autoplayer: map: level " << level_ << ": tapping the map cell of level " << level_ << "\n";
      source_.Tap(at);
      // This tap goes by position and not through Tap, so the wait has to be started by hand.
      quietFrames_ = 0;
      To(Step::Popup);
      break;
    }
    case Step::Popup: {
      auto* popup = engine::GameObject::FindObjectOfType<EnterViewPanel>();
      // ButtonOf is asked only when both the pop-up and its play field exist; a null from any of
      // them means wait.
      engine::GameObject* play = popup && popup->btnPlay ? ButtonOf(popup->btnPlay->GetGameObject()) : nullptr;
      if (!play) break;
      engine::Text* number = popup->StageNum.Get();
      out_ << "autoplayer: map: level " << level_ << ": the entry pop-up shows level "
           << (number ? number->text : std::string()) << "\n";
      Tap(play, "tapping the entry pop-up's play button");
      To(Step::Loading);
      break;
    }
    case Step::Loading: {
      // Leaving the menu scene is taken as the sign that the battle is loading; the road ends
      // there and does not wait for the battle to be ready.
      if (InMenuScene()) break;
      out_ << "autoplayer: map: level " << level_ << ": the menu scene gives way to the battle\n";
      To(Step::Done);
      break;
    }
    case Step::Cancelled: {
      auto* dialog = engine::GameObject::FindObjectOfType<QuitView>();
      // A dialog that is gone counts as closed, as does one whose fade-out has ended.
      if (dialog && dialog->Status != QuitView::QuitStatus::FadeOut_End) break;
      out_ << "autoplayer: map: level " << level_ << ": the quit dialog is closed; the battle goes on"
           << (dialog && dialog->Pause ? " (still paused)" : "") << "\n";
      // Set on this ending alone, so it tells a battle that goes on from one entered again through
      // the map.
      resumed_ = true;
      To(Step::Done);
      break;
    }
    case Step::Done: break;
  }
}

}  // namespace boltmere
