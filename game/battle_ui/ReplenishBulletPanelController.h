#pragma once
// The out-of-bullets offer (panel tag ReplenishBullet, layer Popup): the stars reached so far, a
// row of bullet icons, a rewarded-ad button that gives 3 more shots and resumes the battle, and
// a decline that ends the match. The battle waits while it is open. Made once by the panel
// manager and re-entered at each offer (at most one per battle); main thread only.
#include <memory>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "game/battle_ui/StatementPanelController.h"
#include "game/core/Vanto/UISubController.h"

class ReplenishBulletPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void Destroy() override;
  void InitBulletIcon();
  void ShowStar();
  void OnClickSure();
  void OnClickCancel();

  engine::Ref<engine::Button> s_sureBtn;
  std::vector<engine::Ref<engine::Image>> s_bulletIconArray;
  // Driven directly on the panel's own stars object: never pooled, entered or exited.
  std::unique_ptr<StarsController> s_starsController;
};
