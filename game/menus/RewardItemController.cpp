/*
 * Binds the cell's child widgets once, then switches them between a multiplier look and a power
 * look to suit the prize. Init must run before Show, because Show works through the references
 * Init stores. A reference that resolves to nothing is skipped, so a missing child costs only its
 * own part of the cell. ExitNow is the teardown and runs OnExit and Destroy in one call.
 */
#include "game/menus/RewardItemController.h"

#include <any>
#include <string>
#include <vector>

#include "game/menus/AutoLoadMiniPrefab.h"
#include "game/menus/PanelChild.h"

namespace {

template <class T>
engine::Ref<T> Child(engine::GameObject* root, const char* path) {
  return panelchild::Get<T>(root ? root->GetTransform() : nullptr, path, "RewardItemController");
}

template <class T>
void SetShown(const engine::Ref<T>& c, bool shown) {
  if (T* p = c.Get()) p->GetGameObject()->SetActive(shown);
}

}  // namespace

void RewardItemController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  s_multiplePoint = Child<AutoLoadMiniPrefabText>(root, "MultiplePoint");
  s_attPoint = Child<AutoLoadMiniPrefab>(root, "AttPoint");
  s_rewardImage = Child<engine::Image>(root, "reward");
  s_attText = Child<engine::Text>(root, "AttText");
}

// A gold prize of 2 reads "x2" and a weapon value of 120 reads "+120". Any other kind leaves those
// parts as they were, while the picture is updated for every kind.
void RewardItemController::Show(Type kind, std::int32_t value, engine::Sprite* sprite) {
  if (kind == Type::gold) {
    if (AutoLoadMiniPrefabText* m = s_multiplePoint.Get()) {
      m->SetData({std::any(std::string("x").append(std::to_string(value)))});
      m->GetGameObject()->SetActive(true);
    }
    SetShown(s_attPoint, false);
    SetShown(s_attText, false);
  } else if (kind == Type::weapon) {
    SetShown(s_multiplePoint, false);
    SetShown(s_attPoint, true);
    SetShown(s_attText, true);
    if (engine::Text* t = s_attText.Get()) {
      const std::string text = std::string("+").append(std::to_string(value));
      if (t->GetText() != text) t->SetText(text);
    }
  }
  if (engine::Image* image = s_rewardImage.Get(); image && image->sprite.Get() != sprite) image->sprite = sprite;
}

void RewardItemController::OnExit() {
  SetShown(s_multiplePoint, false);
  SetShown(s_attPoint, false);
  SetShown(s_attText, false);
}

void RewardItemController::ExitNow() {
  // The view state doubles as the guard: it is set before the teardown, so a repeated call finds
  // it and returns.
  if (viewState() == Vanto::ViewState::Noraml) return;
  viewState(Vanto::ViewState::Noraml);
  OnExit();
  Destroy();
}
