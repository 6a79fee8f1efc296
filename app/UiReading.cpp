/*
 * Stateless lookups over the panel tree that are made to be chained. `PanelRoot` gives a root only
 * while the panel is open, `PanelChild` and `PanelNamed` search from it, and `ButtonOf` accepts
 * their result even when null, so callers test once at the end. `PathOf` then turns the object
 * found into text for a tap.
 */
#include "app/UiReading.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "game/battle_ui/BattleNormalPanelUICtrl.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/Vanto/UISubController.h"

namespace boltmere {

namespace {
using Tag = Vanto::GlobalConstans::UITag;

engine::GameObject* PanelRoot(Tag tag) {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  Vanto::UISubController* panel = ui && ui->IsOpen(tag) ? ui->FindController(tag) : nullptr;
  return panel ? panel->Root() : nullptr;
}

// Depth first, without testing `t` itself: a match deep under the first child wins over a direct
// child further on.
engine::GameObject* Named(engine::Transform* t, const std::string& name) {
  for (int i = 0; i < t->GetChildCount(); ++i) {
    engine::Transform* c = t->GetChild(i);
    if (c->GetGameObject()->GetName() == name) return c->GetGameObject();
    if (engine::GameObject* found = Named(c, name)) return found;
  }
  return nullptr;
}
}  // namespace

// The walk goes from the object up to its root, so the names are joined in reverse. Null gives an
// empty path, and siblings of the same name give the same path.
std::string PathOf(const engine::GameObject* go) {
  std::vector<const std::string*> names;
  for (const engine::GameObject* g = go; g; g = g->ParentObject()) names.push_back(&g->GetName());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path.push_back('/');
    path.append(**it);
  }
  return path;
}

bool PanelOpen(Tag tag) {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  return ui && ui->IsOpen(tag);
}

engine::GameObject* PanelChild(Tag tag, const char* path) {
  engine::GameObject* root = PanelRoot(tag);
  engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
  return t ? t->GetGameObject() : nullptr;
}

engine::GameObject* PanelNamed(Tag tag, const char* name) {
  engine::GameObject* root = PanelRoot(tag);
  return root ? Named(root->GetTransform(), name) : nullptr;
}

// Only the first button found is tested; when it is disabled or hidden the result is null, even if
// another one below could be pressed.
engine::GameObject* ButtonOf(engine::GameObject* element) {
  engine::Button* b = element ? element->GetComponentInChildren<engine::Button>() : nullptr;
  return b && b->GetInteractable() && b->GetGameObject()->GetActiveInHierarchy() ? b->GetGameObject() : nullptr;
}

engine::Text* HudScoreText() {
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  if (!ui || !ui->IsOpen(Tag::BattleNormal)) return nullptr;
  auto* hud = dynamic_cast<BattleNormalPanelUICtrl*>(ui->FindController(Tag::BattleNormal));
  return hud ? hud->ScoreText() : nullptr;
}

}  // namespace boltmere
