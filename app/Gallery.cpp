/*
 * Watches the game frame by frame and writes a picture and a text file of facts for each screen it
 * is looking for. AfterFrame runs a small state machine: a pause under way comes first, then a
 * panel being held, then the search for a new panel, then the start of the pause, and last the
 * battle moments, which are kept at once without holding. Keep does the writing, and its set of
 * names is what stops a screen from being taken twice. The autoplayer is meant to stand still
 * while Holding is true, because a held panel is not looked at again before its picture is taken.
 */
#include "app/Gallery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>

#include <glm/common.hpp>

#include "app/AutoPlayer.h"
#include "app/UiReading.h"
#include "app/WindowProbe.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Input/ScriptedInputSource.h"
#include "engine/Core/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/Text.h"
#include "engine/App/WindowHost.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/EnterViewPanel.h"
#include "game/menus/GameView.h"

namespace boltmere {

namespace {

using Tag = Vanto::GlobalConstans::UITag;
namespace fs = std::filesystem;

// Frames a panel is held on screen before it is kept: its entry clips have played.
constexpr int kSettleFrames = 75;
// Frames into the first drag at which the mid-aim picture is kept.
constexpr int kAimFrames = 30;

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
};

// Finds the upright box around a graphic on screen, in pixels. Corners (10,20), (10,60), (110,60)
// and (110,20) give x 10, y 20, w 100, h 40; a turned rectangle gives the box that encloses it.
// False when there is no rectangle or canvas, or when a side is half a pixel or less.
bool ScreenBox(const engine::Graphic* g, Box& box) {
  const engine::RectTransform* rt = g ? engine::RectTransform::Of(g->GetTransform()) : nullptr;
  const engine::Canvas* canvas = g ? g->GetCanvas() : nullptr;
  if (!rt || !canvas) return false;
  // An overlay canvas is measured without a camera. The root canvas is asked, as a nested one
  // takes its mode from there.
  const engine::Component* camera = canvas->GetRootCanvas()->IsOverlay() ? nullptr : canvas->GetEventCamera();
  // lowest(), not min(): for a float, min() is the smallest positive value, and a box wholly at
  // negative coordinates would come out wrong.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& corner : rt->GetWorldCorners()) {
    const glm::vec2 p = engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return box.w > 0.5f && box.h > 0.5f;
}

std::string BoxText(const Box& b) {
  char s[96];
  std::snprintf(s, sizeof s, "%.0f %.0f %.0f %.0f", b.x, b.y, b.w, b.h);
  return s;
}

// Keeps a text on one line and its end easy to find: line breaks become spaces and inner double
// quotes become single ones, so the last double quote closes the text.
std::string Quoted(const std::string& t) {
  std::string q = "\"";
  for (char c : t) q += c == '\n' ? ' ' : c == '"' ? '\'' : c;
  return q + "\"";
}

// Shown on screen: active, enabled, opaque enough and not faded out by its groups.
bool Shown(const engine::Graphic* g) {
  if (!g || !g->IsActiveAndEnabled()) return false;
  // Both alphas multiply: a colour at 0.8 inside groups at 0.6 gives 0.48 and counts as hidden.
  const float alpha = g->GetShownColor().a * engine::CanvasGroup::InheritedAlpha(g->GetGameObject());
  return alpha > 0.5f;
}

// The menu scene's level map, with its cells laid out and no pop-up over it.
bool LevelMapShown() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene || scene->GetName() != "Game" || engine::GameObject::FindObjectOfType<EnterViewPanel>()) return false;
  const GameView* view = engine::GameObject::FindObjectOfType<GameView>();
  if (!view || !view->challengeView) return false;
  for (const ChallengeItem* cell : engine::GameObject::FindObjectsOfType<ChallengeItem>())
    if (cell->GetGameObject()->GetActiveInHierarchy()) return true;
  return false;
}

// Win and Lose are looked up under the same Statement tag, so the active one tells the two results
// apart; a part that is not found counts as inactive.
bool StatementWon() {
  engine::GameObject* win = PanelNamed(Tag::Statement, "Win");
  return win && win->GetActiveInHierarchy();
}

bool StatementLost() {
  engine::GameObject* lose = PanelNamed(Tag::Statement, "Lose");
  return lose && lose->GetActiveInHierarchy();
}

}  // namespace

// Ends with nullptr because the header declares the array without a size, so readers walk it to
// the end mark. The names must match those passed to panel and Keep, as they also become the file
// names.
const char* const Gallery::kScreens[] = {"splash",        "menu",          "settings",       "roller",
                                         "battle_rest",   "battle_aim",    "battle_hit",     "statement_won",
                                         "statement_lost", "out_of_bullets", "reward",         "map",
                                         "weapon",        "pause",         nullptr};

Gallery::Gallery(std::ostream& out, std::string dir, engine::WindowHost& window, const AutoPlayer& player)
    : out_(out), dir_(std::move(dir)), window_(window), player_(player) {
  std::error_code ec;
  // The error_code form doesn't throw when the folder can't be made, and an existing folder is no
  // error.
  fs::create_directories(dir_, ec);
  window_.SetFrameDrawing(false);
}

void Gallery::Start(AutoPlayer& player) {
  player.MissFirstPlayOf(kLostLevel);
  player.VisitWeaponScreenAfter(kLostLevel);
}

void Gallery::AfterFrame() {
  ++frame_;
  // Stages 1 and 2 own the frame: no other screen is looked for until the pause is over.
  if (pauseStage_ == 1 || pauseStage_ == 2) {
    Pause();
    return;
  }
  if (!settling_.empty()) {
    // A panel noticed in frame n is kept in frame n + 75.
    if (++settleFrames_ >= kSettleFrames) {
      Keep(settling_);
      settling_.clear();
    }
    return;
  }
  // Panels: held until their entry has played.
  const auto panel = [&](const std::string& name, bool open) {
    if (kept_.count(name) || !open || !settling_.empty()) return;
    settling_ = name;
    settleFrames_ = 0;
  };
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  // The frame test comes on top of the hold: the splash is noticed at frame 75 at the earliest and
  // so kept at frame 150.
  panel("splash", scene && scene->GetName() == "Splash" && frame_ >= kSettleFrames);
  panel("settings", PanelOpen(Tag::GameQuit));
  panel("roller", PanelOpen(Tag::Roller));
  // The settings and the roller are ruled out so that neither is open when the menu is noticed.
  panel("menu", PanelOpen(Tag::Main) && !PanelOpen(Tag::GameQuit) && !PanelOpen(Tag::Roller) &&
                    PanelChild(Tag::Main, "EnterButton") != nullptr);
  panel("out_of_bullets", PanelOpen(Tag::ReplenishBullet));
  panel("statement_won", PanelOpen(Tag::Statement) && StatementWon());
  panel("statement_lost", PanelOpen(Tag::Statement) && StatementLost());
  panel("reward", PanelOpen(Tag::BattleReward));
  panel("map", LevelMapShown());
  panel("weapon", PanelOpen(Tag::WeaponStrengthenPanel));
  if (!settling_.empty()) return;
  // Waits for a moment between drags with the HUD open. If the menu button can't be found, the
  // stage stays 0 and the next frame tries again.
  if (pauseStage_ == 0 && player_.Level() == kPauseLevel && player_.InBattle() && !player_.Dragging() &&
      PanelOpen(Tag::BattleNormal)) {
    if (engine::GameObject* menu = ButtonOf(PanelChild(Tag::BattleNormal, "MenuBtn"))) {
      player_.Source()->TapOn(PathOf(menu));
      pauseStage_ = 1;
      pauseFrames_ = 0;
      return;
    }
  }
  // The battle: the frame before the touch of the first drag that starts with the score HUD
  // settled on screen (a first drag can start while the HUD still comes in), that drag once it
  // has steered a while, and the frame its shot is counted.
  const bool dragging = player_.Dragging();
  // Counts of frames in a row, back to 0 when the state ends. Frames that return earlier leave
  // both as they were. The references stay good because a std::map doesn't move its entries when
  // another is added.
  int& dragFrames = seen_["drag"];
  dragFrames = dragging ? dragFrames + 1 : 0;
  int& hudFrames = seen_["hud"];
  hudFrames = PanelOpen(Tag::BattleNormal) ? hudFrames + 1 : 0;
  if (dragging && dragFrames == 1 && hudFrames >= kSettleFrames && !kept_.count("battle_rest")) Keep("battle_rest");
  // The three battle pictures are taken in order, rest, aim, hit, each waiting for the one before.
  // A drag that ends before its 30th frame leaves the aim picture to a later drag.
  const bool restDrag = kept_.count("battle_rest") && !kept_.count("battle_hit");
  if (dragging && dragFrames == kAimFrames && restDrag && !kept_.count("battle_aim")) Keep("battle_aim");
  if (player_.Shots() > lastShots_ && kept_.count("battle_aim") && !kept_.count("battle_hit")) Keep("battle_hit");
  // Updated after the comparison above, which needs the count of the frame before.
  lastShots_ = player_.Shots();
}

// The pause panel: held until its entry has played, kept, then closed by its close button; a
// panel that does not come (or go) in time is left to the autoplayer.
void Gallery::Pause() {
  // Counted from the tap that began the stage, not from the panel's opening. A stage gives up
  // after more than 300 frames, and stage 3 is final, so the pause is tried once per run.
  ++pauseFrames_;
  const bool open = PanelOpen(Tag::ShootQuit);
  if (pauseStage_ == 1) {
    if (open && pauseFrames_ >= kSettleFrames) {
      Keep("pause");
      if (engine::GameObject* close = ButtonOf(PanelNamed(Tag::ShootQuit, "CloseButton")))
        player_.Source()->TapOn(PathOf(close));
      pauseStage_ = 2;
      pauseFrames_ = 0;
    } else if (!open && pauseFrames_ > 4 * kSettleFrames) {
      out_ << "gallery: the pause panel did not open\n";
      pauseStage_ = 3;
    }
  } else if (!open || pauseFrames_ > 4 * kSettleFrames) {
    if (open) out_ << "gallery: the pause panel did not close\n";
    pauseStage_ = 3;
  }
}

void Gallery::Keep(const std::string& name) {
  // Entered before writing, so each screen is tried once whether or not its picture can be
  // written. The facts follow in the same frame, so they describe what the picture shows.
  kept_.insert(name);
  const std::string file = (fs::path(dir_) / (name + ".ppm")).string();
  if (!window_.WriteScreenshot(file)) return;
  WriteFacts(name, (fs::path(dir_) / (name + ".txt")).string());
  out_ << "gallery: kept " << name << " (" << file << ")\n";
}

void Gallery::WriteFacts(const std::string& name, const std::string& file) {
  std::ofstream f(file);
  f << "screen " << name << " " << window_.GetWidth() << "x" << window_.GetHeight() << " frame " << frame_ << "\n";
  for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>()) {
    if (!b->IsActiveAndEnabled() || !b->GetInteractable()) continue;
    // A button without a target graphic is measured by the graphic on its own object.
    engine::Graphic* face = b->targetGraphic.Get();
    if (!face) face = b->GetGameObject()->GetComponent<engine::Graphic>();
    Box box;
    if (!Shown(face) || !ScreenBox(face, box)) continue;
    // Drops buttons wholly outside the window; one that is partly inside stays. At a width of 720,
    // a box from 700 to 800 is written and one starting at 720 is not.
    if (box.x + box.w <= 0 || box.y + box.h <= 0 || box.x >= window_.GetWidth() || box.y >= window_.GetHeight()) continue;
    const engine::Text* label = nullptr;
    for (engine::Text* t : b->GetGameObject()->GetComponentsInChildren<engine::Text>()) {
      if (Shown(t) && !t->GetText().empty()) {
        label = t;
        break;
      }
    }
    // The line is left open here, and each path below must end it: with a label, an icon or an
    // empty label.
    f << "button " << PathOf(b->GetGameObject()) << " " << BoxText(box);
    Box lb;
    if (label && ScreenBox(label, lb)) {
      f << " label " << BoxText(lb) << " " << Quoted(label->GetText()) << "\n";
      continue;
    }
    const engine::Sprite* icon = nullptr;
    for (engine::Image* img : b->GetGameObject()->GetComponentsInChildren<engine::Image>()) {
      // No break, so the last shown picture wins. The face is passed over here and serves below
      // only when no other picture is found.
      if (Shown(img) && img->GetActiveSprite() && img != face) icon = img->GetActiveSprite();
    }
    if (!icon) {
      auto* own = dynamic_cast<engine::Image*>(face);
      if (own && own->GetActiveSprite()) icon = own->GetActiveSprite();
    }
    if (icon)
      f << " icon " << icon->GetName() << "\n";
    else
      f << " label 0 0 0 0 \"\"\n";
  }
  for (engine::Text* t : engine::GameObject::FindObjectsOfType<engine::Text>()) {
    Box box;
    if (!Shown(t) || t->GetText().empty() || !ScreenBox(t, box)) continue;
    const engine::Color c = t->GetShownColor();
    char col[64];
    // Colour parts run from 0 to 1 and are rounded to the nearest whole step: 0.5 gives 127.5,
    // written as 128.
    std::snprintf(col, sizeof col, "%d %d %d", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    f << "text " << PathOf(t->GetGameObject()) << " " << BoxText(box) << " colour " << col << " " << Quoted(t->GetText())
      << "\n";
  }
  for (engine::Image* img : engine::GameObject::FindObjectsOfType<engine::Image>()) {
    Box box;
    if (!Shown(img) || !ScreenBox(img, box)) continue;
    const engine::Sprite* sprite = img->GetActiveSprite();
    const engine::Color c = img->GetShownColor();
    char col[64];
    std::snprintf(col, sizeof col, "%d %d %d", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    f << "image " << PathOf(img->GetGameObject()) << " " << BoxText(box) << " sprite "
      << (sprite ? sprite->GetName() : std::string("-")) << " colour " << col << "\n";
  }
  if (name.rfind("battle", 0) == 0) {
    glm::vec2 at;
    glm::vec3 c;
    char t[96] = "target none";
    // t already says "target none", so a battle without a target point still gets its line.
    if (WindowTargetPoint(at, c))
      std::snprintf(t, sizeof t, "target %.0f %.0f colour %.0f %.0f %.0f", at.x, at.y, c.r * 255, c.g * 255, c.b * 255);
    f << t << "\n";
  }
}

}  // namespace boltmere
