/*
 * Plays the pause panel's clips and makes its main button a delayed exit from the battle. The
 * length returned for the leaving clip becomes the wait before the menu scene is loaded and the
 * level is logged as interrupted.
 */
#include "game/battle_ui/PausePanelManager.h"

#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/ads_analytics/analytics/AdjuestHelper.h"
#include "game/menus/BattleLeave.h"
#include "game/shooting/HudLookups.h"
#include "game/battle/BattleDataSource.h"
#include "game/shooting/StaticObjectManager.h"

BOLTMERE_REGISTER_COMPONENT(PausePanelManager, "PausePanelManager")

void PausePanelManager::Start() {
  if (engine::Button* b = btnMain.Get())
    b->onClick.AddListener(engine::Action<>(this, &PausePanelManager::OnClickBtnMain));
}

void PausePanelManager::OnClickBtnMain() {
  // Restored before the clip and the delayed call start, so neither begins under a changed time
  // scale.
  engine::Time::SetTimeScale(1.0f);
  const float d = OnResume();
  StaticObjectManager::safeReuse();
  // Captures nothing, so running it later does not depend on this panel still existing.
  auto leave = [] {
    battleleave::LoadMenuScene(true);
    KT::Data::PlayerProxy* proxy = BattleDataSource::Instance().playerProxy();
    // Without a player proxy the level is logged as 0.
    const std::int32_t level = proxy ? proxy->param().choosenFieldID : 0;
    kelvo::AdjuestHelper& adjust = kelvo::AdjuestHelper::Instance();
    adjust.LogLevelEnd(level, kelvo::AdjuestHelper::LevelResult::interruption);
    adjust.LogStageEnd(std::to_string(level), "", kelvo::AdjuestHelper::StageResult::quit);
  };
  engine::Tween::DelayedCall(d, engine::Action<>(leave));
}

float PausePanelManager::OnResume() { return hud::PlayClip(mAnimation.Get(), "ShootQuitOut"); }

float PausePanelManager::OnPause() {
  hud::SetActive(goPoint.Get(), true);
  return hud::PlayClip(mAnimation.Get(), "ShootQuitFadeIn");
}
