/*
 * Walks the main menu as a state machine that moves at most one stage per frame: WhileLoading
 * tries the start button early, then AfterLoad handles whatever stage_ names. Controls are looked
 * up afresh by panel and path on each call, tapped through Tap, and the next stage then waits for
 * the visible result. To restarts the stage clock and frame count that the waits depend on. Start
 * is the hub: the optional weapon and gift visits return to it before the gate is tried. RollerUse
 * comes after the battle and relies on what the spin recorded.
 */
#include "app/MenuTour.h"

#include "app/UiReading.h"

#include <ostream>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Input/ScriptedInputSource.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundManager.h"
#include "game/menus/GameQuitPanelController.h"
#include "game/menus/MainPanelController.h"
#include "game/menus/RollerPanelController.h"

namespace boltmere {

namespace {
using Tag = Vanto::GlobalConstans::UITag;
using KT::Sound::MuteType;
using KT::Sound::MuteTypeCls;

constexpr const char* kPrefix = "autoplayer: menu: ";
// What the panel manager says when a panel it is asked for has no template yet.
constexpr const char* kRollerNoTemplate = "the panel Roller has no template";

Vanto::UIBaseController* Ui() { return Vanto::UIBaseController::Instance(); }

// Null stands for "not open", and the stages test it that way to see the panel appear and go away.
// The controller is fetched anew on each call, so no pointer to it is kept from one frame to the
// next.
GameQuitPanelController* Settings() {
  Vanto::UIBaseController* ui = Ui();
  return ui && ui->IsOpen(Tag::GameQuit) ? dynamic_cast<GameQuitPanelController*>(ui->FindController(Tag::GameQuit))
                                         : nullptr;
}

RollerPanelController* Roller() {
  Vanto::UIBaseController* ui = Ui();
  return ui && ui->IsOpen(Tag::Roller) ? dynamic_cast<RollerPanelController*>(ui->FindController(Tag::Roller))
                                       : nullptr;
}

std::string WeaponName(int id) {
  // Without loaded tables, or without a row for the id, the result is a plain label such as
  // "weapon 7", so log lines still have a name to print.
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(id) : nullptr;
  return row ? row->name : std::string("weapon ").append(std::to_string(id));
}

// A roller prize as the reel shows it: a weapon, or a coin multiplier (100 x2, 200 x3).
std::string PrizeName(int id) {
  // Integer division picks the multiplier, so 100 gives 100 / 100 + 1 = 2, "x2 coins". Ids below
  // 100 are weapons; RollerUse splits prizes at the same 100, and the two must stay in step.
  if (id >= 100) return std::string("x").append(std::to_string(id / 100 + 1)).append(" coins");
  return WeaponName(id).append(" (weapon ").append(std::to_string(id)).append(")");
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

// The mute state the sound layer holds now (the saved flags it plays by).
std::string HeldAudio() {
  // Logged beside the switch's own state, so a log shows whether a turned switch really reached
  // the sound layer.
  const auto flags = static_cast<std::int16_t>(KT::Sound::SoundManager::Instance().muteType());
  std::string s = "music ";
  s += MuteTypeCls::check(flags, MuteType::BG) ? "muted" : "audible";
  s += ", effects ";
  s += MuteTypeCls::check(flags, MuteType::SoundEff) ? "muted" : "audible";
  return s;
}
}  // namespace

// weaponVisit turns on both side visits, the weapon screen and the gift button's screen. With
// startOnly the coins and settings stages are skipped, and loadingTap_ set to 2 makes WhileLoading
// return at once.
MenuTour::MenuTour(std::ostream& out, engine::ScriptedInputSource& source, double stepLimit, bool startOnly,
                   bool pickedLevel, bool weaponVisit)
    : out_(out),
      source_(source),
      stepLimit_(stepLimit),
      pickedLevel_(pickedLevel),
      weaponVisit_(weaponVisit),
      gunAdVisit_(weaponVisit),
      stage_(startOnly ? Stage::Start : Stage::Coins) {
  if (startOnly) loadingTap_ = 2;
  // The listener captures its own share of the flag instead of this, so the closure does not
  // depend on the tour object to set it. The log message is how the tour learns that the roller
  // was asked for when no panel can open.
  std::shared_ptr<bool> asked = rollerAsked_;
  listener_ = engine::Log::Listener([asked](const std::string& message, const std::string&, engine::LogType) {
    if (message.find(kRollerNoTemplate) != std::string::npos) *asked = true;
  });
  // The member copy is kept because the destructor needs it to unregister the listener.
  engine::Log::AddListener(listener_);
  stageStart_ = engine::Time::GetUnscaledTimeAsDouble();
}

MenuTour::~MenuTour() { engine::Log::RemoveListener(listener_); }

// Stages change through here so that each gets a full stepLimit_ and a fresh settling pause. With
// frames_ at 0, AfterLoad skips two calls and looks at the new stage on the third.
void MenuTour::To(Stage s) {
  stage_ = s;
  stageStart_ = engine::Time::GetUnscaledTimeAsDouble();
  frames_ = 0;
}

void MenuTour::Fail(const std::string& why) {
  why_ = "the menu tour stopped: " + why;
  To(Stage::Failed);
}

// Time runs from the last To, not from the last tap, so tapping again does not extend the wait.
// The unscaled clock keeps counting while the game is paused. True means the tour has just been
// failed; at exactly stepLimit_ it still waits.
bool MenuTour::TimedOut(const char* what) {
  if (engine::Time::GetUnscaledTimeAsDouble() - stageStart_ <= stepLimit_) return false;
  Fail(what);
  return true;
}

// Accepts null, so lookups can be passed in unchecked. False means nothing was queued and frames_
// is untouched. True means only that the tap is queued, not that the control reacted, which is why
// the following stage checks the outcome.
bool MenuTour::Tap(engine::GameObject* go) {
  if (!go || !go->GetActiveInHierarchy()) return false;
  source_.TapOn(PathOf(go));
  frames_ = 0;
  return true;
}

// The pointers serve as identities to compare with a later set. NewTip reads text only from tips
// found in a fresh call, so an old snapshot may name objects that no longer exist.
std::set<const engine::GameObject*> MenuTour::ShownTips() const {
  std::set<const engine::GameObject*> shown;
  Vanto::UIBaseController* ui = Ui();
  engine::RectTransform* layer = ui ? ui->GetLayerTransform(Vanto::UILayer::Tip) : nullptr;
  if (!layer) return shown;
  for (int i = 0; i < layer->GetChildCount(); ++i) {
    engine::GameObject* tip = layer->GetChild(i)->GetGameObject();
    if (tip->GetActiveInHierarchy()) shown.insert(tip);
  }
  return shown;
}

// A tip is new by object, not by wording: with A shown before and A and B now, B's text is
// returned. Tips without a "Text" child or with empty text are passed over. The set is ordered by
// pointer, so if several are new, the one returned is not necessarily the latest.
std::string MenuTour::NewTip(const std::set<const engine::GameObject*>& before) const {
  for (const engine::GameObject* tip : ShownTips()) {
    if (before.count(tip)) continue;
    engine::Transform* t = tip->GetTransform()->Find("Text");
    engine::Text* text = t ? t->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    if (text && !text->GetText().empty()) return text->GetText();
  }
  return {};
}

// The start button while the field still loads: the gate's answer is a tip.
void MenuTour::WhileLoading() {
  // Once the start button is interactable the early tap would no longer meet the loading gate, so
  // the attempt ends there.
  if (loadingTap_ == 2 || GlobalDataSource::Instance().enterButtonInteractable) return;
  if (loadingTap_ == 0) {
    // The snapshot must precede the tap, or the answer could already be in it and never count as
    // new. If the button is not there yet, loadingTap_ stays 0 and the next frame tries again.
    tipsBefore_ = ShownTips();
    if (Tap(ButtonOf(PanelChild(Tag::Main, "EnterButton")))) {
      out_ << kPrefix << "the field is still loading; tapping start\n";
      loadingTap_ = 1;
      loadingTapAt_ = engine::Time::GetUnscaledTimeAsDouble();
    }
    return;
  }
  // A missing tip is only logged. It ends this probe without failing the tour, unlike the waits
  // that go through TimedOut.
  const std::string tip = NewTip(tipsBefore_);
  if (!tip.empty()) {
    out_ << kPrefix << "start answers \"" << tip << "\"\n";
    loadingTap_ = 2;
  } else if (engine::Time::GetUnscaledTimeAsDouble() - loadingTapAt_ > stepLimit_) {
    out_ << kPrefix << "start showed no tip while the field loaded\n";
    loadingTap_ = 2;
  }
}

void MenuTour::AfterLoad() {
  // Tap also sets frames_ back to 0, so a stage that taps and stays where it is gets the same
  // two-call pause as a new one.
  ++frames_;
  if (stage_ == Stage::Done || stage_ == Stage::Failed) return;
  // A tap lands on the frame after it is queued: let it, and the panel it opens, settle.
  if (frames_ < 3) return;
  switch (stage_) {
    case Stage::Coins: {
      // A field entered without the menu (a test harness) is played as it stands.
      engine::GameObject* gold = PanelChild(Tag::Main, "Gold/ShowText");
      engine::Text* text = gold && gold->GetActiveInHierarchy() ? gold->GetComponent<engine::Text>() : nullptr;
      if (!text) {
        To(Stage::Done);
        return;
      }
      if (loadingTap_ == 0) {
        // The menu comes with the paused field once it is loaded: the wait tip cannot come up.
        out_ << kPrefix << "the menu showed with the field loaded; start's \"" << MainPanelController::PleaseWaitTip
             << "\" cannot come up\n";
        loadingTap_ = 2;
      }
      out_ << kPrefix << "the main menu shows " << text->GetText() << " coins\n";
      To(Stage::OpenSettings);
      return;
    }
    case Stage::OpenSettings: {
      // Looking for the open panel comes before tapping, so the settings button is left alone once
      // the panel is up.
      if (GameQuitPanelController* s = Settings()) {
        engine::Toggle* music = s->MusicToggle();
        engine::Toggle* voice = s->VoiceToggle();
        if (!music || !voice) {
          Fail("the settings panel has no mute switches");
          return;
        }
        // Remembered so that the two toggle stages can turn the switch and then restore it. The
        // effects switch is only read.
        musicBefore_ = music->GetIsOn();
        out_ << kPrefix << "settings open: music mute " << OnOff(musicBefore_) << ", effects mute "
             << OnOff(voice->GetIsOn()) << "; held: " << HeldAudio() << "\n";
        if (!Tap(music->GetGameObject())) Fail("the music mute switch is hidden");
        To(Stage::ToggleOn);
        return;
      }
      // Tap resets frames_, so while the panel stays closed this comes round again on every third
      // call, until the stage's time runs out.
      if (frames_ == 3 && !Tap(ButtonOf(PanelChild(Tag::Main, "Use")))) {
        Fail("the main menu shows no settings button");
        return;
      }
      TimedOut("the settings did not open");
      return;
    }
    case Stage::ToggleOn:
    case Stage::ToggleBack: {
      GameQuitPanelController* s = Settings();
      engine::Toggle* music = s ? s->MusicToggle() : nullptr;
      if (!music) {
        Fail("the settings closed by themselves");
        return;
      }
      // If mute was off at first, ToggleOn waits for on and ToggleBack waits for off. The player's
      // setting therefore ends as it began.
      const bool want = stage_ == Stage::ToggleOn ? !musicBefore_ : musicBefore_;
      if (music->GetIsOn() != want) {
        TimedOut("the music mute switch did not turn");
        return;
      }
      out_ << kPrefix << (stage_ == Stage::ToggleOn ? "music mute switched " : "music mute switched back ")
           << OnOff(want) << "; held: " << HeldAudio() << "\n";
      if (stage_ == Stage::ToggleOn) {
        Tap(music->GetGameObject());
        To(Stage::ToggleBack);
      } else {
        // The close button is looked up under the root's first child. If the root, that child or
        // the button is missing, Tap receives null and the tour fails.
        engine::Transform* frame = s->Root() && s->Root()->GetTransform()->GetChildCount() > 0
                                       ? s->Root()->GetTransform()->GetChild(0)
                                       : nullptr;
        engine::Transform* close = frame ? frame->Find("CloseButton") : nullptr;
        if (!Tap(close ? close->GetGameObject() : nullptr)) {
          Fail("the settings panel shows no close button");
          return;
        }
        To(Stage::CloseSettings);
      }
      return;
    }
    case Stage::CloseSettings:
      if (Settings()) {
        TimedOut("the settings did not close");
        return;
      }
      out_ << kPrefix << "settings closed\n";
      To(Stage::Start);
      return;
    case Stage::Start:
      // This stage can be entered up to three times in one tour: first for the weapon button,
      // again for the gift button, and last for start itself.
      if (!PanelChild(Tag::Main, "EnterButton")) {
        To(Stage::Done);  // no menu over this field: played as it stands
        return;
      }
      if (weaponVisit_) {
        // Cleared before the tap, so the visit is tried once whether or not the button is there.
        // Otherwise returning to Start would open the screen again without end. Without a button,
        // control falls through to the gift visit in the same call.
        weaponVisit_ = false;
        if (Tap(ButtonOf(PanelNamed(Tag::Main, "WeaponButton")))) {
          out_ << kPrefix << "tapping the weapon button\n";
          To(Stage::WeaponOpen);
          return;
        }
        out_ << kPrefix << "the main menu shows no weapon button\n";
      }
      if (gunAdVisit_) {
        gunAdVisit_ = false;
        if (Tap(ButtonOf(PanelNamed(Tag::Main, "EquipmentButton")))) {
          out_ << kPrefix << "tapping the gift button\n";
          To(Stage::GunAdOpen);
          return;
        }
        out_ << kPrefix << "the main menu shows no gift button (no reward weapon left to earn)\n";
      }
      // Both the tip snapshot and the roller flag are renewed before the tap, so that the gate
      // stage takes only what follows this tap as its answer.
      tipsBefore_ = ShownTips();
      *rollerAsked_ = false;
      if (!Tap(ButtonOf(PanelChild(Tag::Main, "EnterButton")))) {
        Fail("the main menu shows no start button");
        return;
      }
      out_ << kPrefix << "tapping start\n";
      To(Stage::Gate);
      return;
    case Stage::Gate: {
      // True also covers "the roller is there but not ready". AskedForRoller then keeps its own
      // time against the same stageStart_, so the timeout below does not cut in.
      if (AskedForRoller()) return;
      Vanto::UIBaseController* ui = Ui();
      if (ui && ui->IsOpen(Tag::Evaluate)) {
        out_ << kPrefix << "start opens the rating prompt; tapping later\n";
        engine::GameObject* later = PanelChild(Tag::Evaluate, "Frame/bg/later");
        if (!Tap(ButtonOf(later))) {
          Fail("the rating prompt shows no later button");
          return;
        }
        *rollerAsked_ = false;
        To(Stage::Rating);
        return;
      }
      const std::string tip = NewTip(tipsBefore_);
      if (!tip.empty()) {
        // Still loading, or a timed level already paid: the player stays on the menu.
        Fail("start answers \"" + tip + "\"");
        return;
      }
      TimedOut("start answered nothing");
      return;
    }
    case Stage::RollerSpin:
      WhileSpinning();
      return;
    case Stage::RollerSure:
      // Tested before the roller's closing, because a closed roller with this panel up does not
      // mean play has begun.
      if (PanelOpen(Tag::RecommendWeaponUpgrade)) {
        // From level 20 a weapon short of the level's requirement is advised to be strengthened
        // first: the player plays on.
        if (engine::GameObject* go = ButtonOf(PanelNamed(Tag::RecommendWeaponUpgrade, "ContinueBtn"))) {
          out_ << kPrefix << "the roller's Sure opens the recommend-power panel (tag "
               << static_cast<int>(Tag::RecommendWeaponUpgrade) << "); tapping its Continue\n";
          Tap(go);
          To(Stage::RecommendContinue);
          return;
        }
        TimedOut("the recommend-power panel offers no Continue");
        return;
      }
      if (!PanelOpen(Tag::Roller)) {
        out_ << kPrefix << "the roller closed; play starts\n";
        enteredGame_ = true;
        To(Stage::Done);
        return;
      }
      TimedOut("the roller's Sure did not close it");
      return;
    case Stage::RecommendContinue:
      if (!PanelOpen(Tag::RecommendWeaponUpgrade)) {
        out_ << kPrefix << "the recommend-power panel closed; play starts\n";
        enteredGame_ = true;
        To(Stage::Done);
        return;
      }
      TimedOut("the recommend-power panel's Continue did not close it");
      return;
    case Stage::WeaponOpen:
    case Stage::WeaponStep:
    case Stage::WeaponStepped:
    case Stage::WeaponBrowse:
    case Stage::WeaponLeave:
      WeaponVisit();
      return;
    case Stage::GunAdOpen:
    case Stage::GunAdPage:
    case Stage::GunAdLeave:
      GunAdVisit();
      return;
    case Stage::Rating: {
      // After "later" only the roller is awaited. The stage began with that tap, so this wait has
      // its own full time limit.
      if (AskedForRoller()) return;
      TimedOut("the rating prompt's later asked for nothing");
      return;
    }
    default: return;
  }
}

// The roller between the start and the battle: its Sure starts play. Without a roller panel
// (no template) the gate's ask goes on as the Sure does (`GlobalDataSource::EnterGame`).
bool MenuTour::AskedForRoller() {
  // Either sign is enough: the panel is open, or the log said it has no template. A picked level
  // skips both spin and Sure and goes straight to the direct start at the end.
  const bool open = PanelOpen(Tag::Roller);
  if (!*rollerAsked_ && !open) return false;
  if (open && !pickedLevel_) {
    if (SpinsHere()) {
      engine::GameObject* lock = PanelNamed(Tag::Roller, "LockPanel");
      // While the lock panel is showing, the reel counts as missing, so the code below waits
      // rather than tapping a locked reel.
      engine::GameObject* reel = lock && lock->GetActiveInHierarchy() ? nullptr : ButtonOf(PanelNamed(Tag::Roller, "Scroll View"));
      if (reel) {
        // Level, weapon kind and weapon in use are recorded before the spin, since RollerUse
        // compares the state after the battle with them.
        spinLevel_ = GlobalDataSource::currentLevelID();
        weaponKind_ = GlobalDataSource::weaponType();
        weaponBefore_ = kelvo::Player::Instance().GetWeaponInUse(weaponKind_);
        spinTapped_ = true;
        out_ << kPrefix << "the roller opens (tag " << static_cast<int>(Tag::Roller) << ") on level " << spinLevel_
             << "; tapping its reel ("
             << (spinLevel_ == GlobalDataSource::unlockLevel ? "the free spin" : "a spin paid by an interstitial ad")
             << ")\n";
        // Lets WhileSpinning quote a tip that appears if the ad gives nothing.
        tipsBefore_ = ShownTips();
        Tap(reel);
        To(Stage::RollerSpin);
        return true;
      }
      // The reel unlocks after its clip.
      if (engine::Time::GetUnscaledTimeAsDouble() - stageStart_ <= stepLimit_) return true;
      out_ << kPrefix << "the roller's reel never became usable\n";
      // Makes SpinsHere false, so later calls go for Sure. The stage clock is not restarted: if
      // Sure is missing too, the wait below is already used up and this same call starts the
      // battle directly.
      spinTapped_ = true;
    }
    if (engine::GameObject* sure = ButtonOf(PanelNamed(Tag::Roller, "SureButton"))) {
      out_ << kPrefix << "the roller opens (tag " << static_cast<int>(Tag::Roller) << "); tapping its Sure\n";
      Tap(sure);
      To(Stage::RollerSure);
      return true;
    }
    // Its enter clip first; a roller that never offers its Sure is gone through as it would go.
    if (engine::Time::GetUnscaledTimeAsDouble() - stageStart_ <= stepLimit_) return true;
  }
  out_ << kPrefix << "start asks for the roller (tag " << static_cast<int>(Tag::Roller)
       << "); going on as its start does\n";
  // An open roller is closed first, because EnterGame here takes the place of its Sure.
  if (open) Ui()->CloseController(Tag::Roller);
  GlobalDataSource::Instance().EnterGame();
  enteredGame_ = true;
  To(Stage::Done);
  return true;
}

bool MenuTour::SpinsHere() const {
  // One spin per tour object, even when the level still matches.
  if (spinTapped_) return false;
  const int level = GlobalDataSource::currentLevelID();
  return level == GlobalDataSource::unlockLevel || level == kAdSpinLevel;
}

// The reel spins (after its ad when it costs one) and stops on the won item; then its Sure.
// An ad that gave nothing gives the Sure back without a spin: the battle starts as it is.
void MenuTour::WhileSpinning() {
  RollerPanelController* roller = Roller();
  if (!roller) {
    Fail("the roller closed while its reel was spun");
    return;
  }
  engine::GameObject* sure = ButtonOf(PanelNamed(Tag::Roller, "SureButton"));
  // Both conditions are needed: the result is read only after the reel has stopped, and the tap
  // needs a usable Sure. With neither this case nor the next, the ad or the spin is still running
  // and the stage waits.
  if (roller->spinStopped() && sure) {
    rollerWon_ = GlobalDataSource::Instance().rewardItemId;
    out_ << kPrefix << "the reel stops on " << PrizeName(rollerWon_) << "; tapping its Sure\n";
    Tap(sure);
    To(Stage::RollerSure);
    return;
  }
  // Sure on offer with no spin made means the ad paid nothing. rollerWon_ stays 0, so RollerUse
  // later prints nothing.
  if (!roller->spun() && sure) {
    const std::string tip = NewTip(tipsBefore_);
    out_ << kPrefix << "the spin's ad gave nothing" << (tip.empty() ? std::string() : " (\"" + tip + "\")")
         << "; tapping its Sure\n";
    Tap(sure);
    To(Stage::RollerSure);
    return;
  }
  TimedOut("the roller's reel did not stop");
}

void MenuTour::RollerUse(const std::string& weaponFired, int coinsWon) {
  if (rollerWon_ == 0) return;
  const int won = rollerWon_;
  // Cleared at once, so a second call for the same spin prints no second line.
  rollerWon_ = 0;
  out_ << "autoplayer: level " << spinLevel_ << ": the roller gave " << PrizeName(won) << "; ";
  if (won >= 100) {
    out_ << "the battle paid its coins x" << GlobalDataSource::Instance().goldMultiple << " (+" << coinsWon << ")\n";
    return;
  }
  const std::string name = WeaponName(won);
  // A prefix test that includes " (": a prize named "Gun" matches "Gun (...", but not "Gun II
  // (...".
  if (weaponFired.rfind(name + " (", 0) == 0)
    out_ << "the battle fired it";
  else
    out_ << "the battle fired " << weaponFired << ", not it";
  // A won weapon is expected to serve for the battle only, so the weapon in use for that kind
  // should equal the one recorded before the spin.
  const int now = kelvo::Player::Instance().GetWeaponInUse(weaponKind_);
  if (now == weaponBefore_)
    out_ << "; " << WeaponName(now) << " is in use again\n";
  else
    out_ << "; the weapon in use is " << WeaponName(now) << ", not " << WeaponName(weaponBefore_) << " as before\n";
}

namespace {
// A missing object or text component gives an empty string, which NumberIn turns into 0. A missing
// price label therefore reads as no price.
std::string TextOf(engine::GameObject* go) {
  engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->GetText() : std::string();
}
// The whole number a label shows ("1,200" → 1200); 0 when it shows none.
int NumberIn(const std::string& text) {
  int n = 0;
  bool any = false;
  for (char c : text) {
    // Text before the first digit is skipped, commas are passed over, and any other character
    // after a digit ends the number: "Cost 1,500 / 9" gives 1500.
    if (c >= '0' && c <= '9') {
      n = n * 10 + (c - '0');
      any = true;
    } else if (c != ',' && any) {
      break;
    }
  }
  return n;
}
}  // namespace

// Leaves through the screen's own button and waits in WeaponLeave. If the screen is closed or has
// no usable button, it returns to Start directly, so trouble here does not fail the tour. An empty
// why prints no reason.
void MenuTour::LeaveWeapons(const std::string& why) {
  if (!why.empty()) out_ << kPrefix << why << "\n";
  if (PanelOpen(Tag::WeaponStrengthenPanel) && Tap(ButtonOf(PanelNamed(Tag::WeaponStrengthenPanel, "LeaveBtn")))) {
    To(Stage::WeaponLeave);
    return;
  }
  if (PanelOpen(Tag::WeaponStrengthenPanel)) out_ << kPrefix << "the weapon screen shows no leave button\n";
  To(Stage::Start);
}

void MenuTour::WeaponVisit() {
  const double inStage = engine::Time::GetUnscaledTimeAsDouble() - stageStart_;
  const Tag screen = Tag::WeaponStrengthenPanel;
  switch (stage_) {
    case Stage::WeaponOpen:
      if (!PanelOpen(screen)) {
        // The visit is optional: a screen that does not open is logged and the tour goes on to
        // start.
        if (inStage > stepLimit_) LeaveWeapons("the weapon screen did not open");
        return;
      }
      weaponShown_ = TextOf(PanelNamed(screen, "GunNameContent"));
      out_ << kPrefix << "the weapon screen opens on " << weaponShown_ << "\n";
      To(Stage::WeaponStep);
      return;
    case Stage::WeaponStep: {
      const int cost = NumberIn(TextOf(PanelNamed(screen, "GlobContent")));
      coinsBefore_ = GlobalDataSource::Instance().dollars();
      engine::GameObject* step = ButtonOf(PanelNamed(screen, "UpgradBtn"));
      // A step needs a usable button, a readable price and enough coins. With 1500 coins and a
      // price of 1200 it taps; the next stage then compares the balance with the stored 1500.
      if (step && cost > 0 && coinsBefore_ >= cost) {
        out_ << kPrefix << "strengthening " << weaponShown_ << " for " << cost << " coins (coins " << coinsBefore_
             << ")\n";
        Tap(step);
        To(Stage::WeaponStepped);
        return;
      }
      out_ << kPrefix << "no strengthen step for " << weaponShown_ << " (coins " << coinsBefore_ << ", a step costs "
           << cost << ")\n";
      To(Stage::WeaponBrowse);
      return;
    }
    case Stage::WeaponStepped: {
      const int coins = GlobalDataSource::Instance().dollars();
      // A changed balance is the sign that the step went through. From 1500 down to 300 reads as
      // strengthened; still 1500 after the time limit reads as paid nothing, and the visit
      // continues either way.
      if (coins == coinsBefore_ && inStage <= stepLimit_) return;
      out_ << kPrefix << (coins < coinsBefore_ ? "strengthened; coins " : "the step paid nothing; coins ") << coins
           << "\n";
      To(Stage::WeaponBrowse);
      return;
    }
    case Stage::WeaponBrowse: {
      // The tab opens on the weapon in use; owned weapons sorted before it lie to the left, so
      // the walk goes left to the list's start first and then right to its end.
      const std::string name = TextOf(PanelNamed(screen, "GunNameContent"));
      // The first look is skipped because the screen has not been browsed yet. After that, a
      // different name with an equip button is the weapon sought. Storing the new name stops it
      // being equipped again on the next look.
      if (browses_ > 0 && name != weaponShown_) {
        if (engine::GameObject* equip = ButtonOf(PanelNamed(screen, "EquipedStateBtn"))) {
          out_ << kPrefix << "equipping " << name << "\n";
          Tap(equip);
          weaponShown_ = name;
          browses_ = 100;  // done: leave once the tap has landed
          return;
        }
      }
      if (browses_ >= 100) {
        LeaveWeapons("");
        return;
      }
      // Caps the walk at 40 browse steps, in case the arrows never run out. The 100 set after
      // equipping lies above this cap and is tested first, so a success is not reported as a
      // failure.
      if (browses_ >= 40) {
        LeaveWeapons("no other owned weapon to equip");
        return;
      }
      ++browses_;
      // A left tap that fails marks the list's start and switches direction for good. If the
      // arrows hide at the ends, starting third of five with nothing to equip takes two taps left
      // and four right, and the next failed right tap leaves.
      if (!browsingRight_ && Tap(ButtonOf(PanelNamed(screen, "LeftBtn")))) return;
      browsingRight_ = true;
      if (!Tap(ButtonOf(PanelNamed(screen, "RightBtn")))) LeaveWeapons("no other owned weapon to equip");
      return;
    }
    case Stage::WeaponLeave:
      if (PanelOpen(screen)) {
        // Unlike a screen that fails to open, one that stays open fails the tour.
        if (inStage > stepLimit_) Fail("the weapon screen did not close");
        return;
      }
      out_ << kPrefix << "the weapon screen closed\n";
      To(Stage::Start);
      return;
    default: return;
  }
}

void MenuTour::GunAdVisit() {
  const double inStage = engine::Time::GetUnscaledTimeAsDouble() - stageStart_;
  const Tag screen = Tag::GunAdPanel;
  switch (stage_) {
    case Stage::GunAdOpen:
      if (!PanelOpen(screen)) {
        if (inStage > stepLimit_) {
          out_ << kPrefix << "the ad-for-weapon screen did not open\n";
          To(Stage::Start);
        }
        return;
      }
      out_ << kPrefix << "the ad-for-weapon screen opens on " << TextOf(PanelNamed(screen, "nameContent")) << "\n";
      // Both outcomes lead to GunAdPage. After a tap, the pause before that stage gives the page
      // time to turn, so the name logged there is the one paged to; with a single weapon the same
      // name is read again.
      if (Tap(ButtonOf(PanelNamed(screen, "PageDownBtn")))) {
        To(Stage::GunAdPage);
        return;
      }
      out_ << kPrefix << "the ad-for-weapon screen shows one weapon\n";
      To(Stage::GunAdPage);
      return;
    case Stage::GunAdPage:
      out_ << kPrefix << "the ad-for-weapon screen shows " << TextOf(PanelNamed(screen, "nameContent"))
           << "; leaving without an ad\n";
      // Leaving is the one tap this visit depends on: without the button the tour fails, whereas a
      // screen that never opened merely returns to Start.
      if (!Tap(ButtonOf(PanelNamed(screen, "LeaveBtn")))) {
        Fail("the ad-for-weapon screen shows no leave button");
        return;
      }
      To(Stage::GunAdLeave);
      return;
    case Stage::GunAdLeave:
      if (PanelOpen(screen)) {
        if (inStage > stepLimit_) Fail("the ad-for-weapon screen did not close");
        return;
      }
      out_ << kPrefix << "the ad-for-weapon screen closed\n";
      To(Stage::Start);
      return;
    default: return;
  }
}

}  // namespace boltmere
