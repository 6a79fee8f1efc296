#include "app/AutoPlayer.h"

#include <ostream>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Input.h"
#include "engine/Input/ScriptedInputSource.h"
#include "engine/UI/Button.h"
#include "game/core/Startup/SplashView.h"

namespace boltmere {

namespace {
// "Root/Child/Button": the path the scripted source resolves.
std::string PathOf(const engine::GameObject* go) {
  std::string path;
  for (const engine::GameObject* g = go; g; g = g->ParentObject())
    path = g->GetName() + (path.empty() ? "" : "/" + path);
  return path;
}
}  // namespace

AutoPlayer::AutoPlayer(std::ostream& out)
    : out_(out), source_(std::make_shared<engine::ScriptedInputSource>()) {
  engine::Input::SetSource(source_);
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::AfterFrame() {
  if (pressedEnter_) return;
  auto* splash = engine::GameObject::FindObjectOfType<SplashView>();
  engine::Button* button = splash ? splash->btn.Get() : nullptr;
  if (!button || !splash->btnEnabled || !button->GetInteractable() ||
      !button->GetGameObject()->GetActiveInHierarchy())
    return;
  const std::string path = PathOf(button->GetGameObject());
  out_ << "autoplayer: the splash shows its enter button; tapping " << path << "\n";
  source_->TapOn(path);
  pressedEnter_ = true;
}

}  // namespace boltmere
