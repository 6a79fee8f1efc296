/*
 * Binds the offer's buttons, icons and stars in Init and refreshes icons and stars from the battle
 * data source in OnEnter. Accepting hands the replenish action to the data source's rewarded-ad
 * call; declining closes the panel and then reports the match end.
 */
#include "game/battle_ui/ReplenishBulletPanelController.h"

#include "engine/Core/Transform.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/shooting/HudLookups.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/battle/BattleDataSource.h"
#include "game/loading/MenuSound.h"

namespace {
using Tag = Vanto::GlobalConstans::UITag;
}

void ReplenishBulletPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  s_sureBtn = hud::ComponentAt<engine::Button>(root, "Frame/SureButton");
  if (engine::Button* sure = s_sureBtn.Get()) {
    sure->onClick.RemoveAllListeners();
    sure->onClick.AddListener(Bound([this] { OnClickSure(); }));
  }
  if (auto* cancel = hud::ComponentAt<engine::Button>(root, "Frame/UnderlineButton")) {
    cancel->onClick.RemoveAllListeners();
    cancel->onClick.AddListener(Bound([this] { OnClickCancel(); }));
  }
  // Emptied first so that a repeated Init does not keep icons of an earlier root.
  s_bulletIconArray.clear();
  if (engine::GameObject* row = hud::ChildAt(root, "Frame/BulletIcon")) {
    engine::Transform* t = row->GetTransform();
    // A child without an Image still takes a slot, as an empty reference that InitBulletIcon
    // passes over.
    for (int i = 0; i < t->GetChildCount(); ++i)
      s_bulletIconArray.emplace_back(t->GetChild(i)->GetGameObject()->GetComponent<engine::Image>());
  }
  // Made here, so ShowStar does nothing before Init has run.
  s_starsController = std::make_unique<StarsController>();
  s_starsController->Init(hud::ChildAt(root, "Frame/Stars"));
}

void ReplenishBulletPanelController::OnEnter() {
  InitBulletIcon();
  ShowStar();
}

void ReplenishBulletPanelController::InitBulletIcon() {
  const auto sprites = BattleDataSource::Instance().GetBulletSpriteGroup();
  if (!sprites[0]) return;  // a weapon kind without bullet sprites keeps the icons as they are
  // Only the group's first sprite is used, so the icons in the row all show the same bullet.
  for (const auto& icon : s_bulletIconArray)
    if (engine::Image* i = icon.Get()) i->sprite = sprites[0];
}

void ReplenishBulletPanelController::ShowStar() {
  if (s_starsController) s_starsController->SetStars(BattleDataSource::Instance().GetStarNumber());
}

void ReplenishBulletPanelController::OnClickSure() {
  menusound::Click();
  BattleDataSource& battle = BattleDataSource::Instance();
  // Looks the data source up when the action runs and captures nothing of the panel.
  engine::Action<> replenish([] { BattleDataSource::Instance().ReplenishBulletAction(); });
  battle.PlayRewardAD(s_sureBtn.Get(), replenish);
}

void ReplenishBulletPanelController::OnClickCancel() {
  menusound::Click();
  // The close is requested before matchEnd runs, so the match end does not start with this offer
  // still to be dismissed.
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->CloseController(Tag::ReplenishBullet);
  BattleDataSource& battle = BattleDataSource::Instance();
  if (battle.matchEnd) battle.matchEnd();
}

void ReplenishBulletPanelController::Destroy() {
  UISubController::Destroy();
  // The panel keeps no record of a pending ad, so it cancels without checking for one.
  if (kelvo::AdManager* ads = kelvo::AdManager::instance()) ads->CancelRewardedAdLoadAndPlay();
}
