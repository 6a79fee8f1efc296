/*
 * Shows the outcome of a shot for SHOW_SECONDS and then closes itself. OnEnter copies label, score
 * and multiplier from the battle data source, which must hold them by then, and starts the timer.
 * Update runs it down and asks the UI controller to close the panel; OnExit stops it.
 */
#include "game/battle_ui/BattleTipController.h"

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "game/shooting/HudLookups.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/battle/BattleDataSource.h"

void BattleTipController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  s_lable = hud::ComponentAt<engine::Image>(root, "Lable");
  s_score = hud::ChildAt(root, "Score");
  s_scoreText = hud::ComponentAt<engine::Text>(root, "Score/Text");
  s_multiple = hud::ChildAt(root, "Multiple");
  s_multipleText = hud::ComponentAt<engine::Text>(root, "Multiple/Text");
  if (engine::GameObject* score = s_score.Get()) s_scorePos = score->GetTransform()->GetLocalPosition();
}

void BattleTipController::OnEnter() {
  SetData();
  s_isShow = true;
  s_timer = SHOW_SECONDS;
}

// Without a sprite the label is hidden, and a score of 0 reads MISS. A multiplier below 2 is
// hidden and gets its own clip; 3 shows as X3.
void BattleTipController::SetData() {
  const BattleDataSource& battle = BattleDataSource::Instance();
  if (engine::Image* label = s_lable.Get()) {
    engine::Sprite* sprite = battle.attShowSprite.Get();
    hud::SetActive(label->GetGameObject(), sprite != nullptr);
    if (sprite && label->sprite.Get() != sprite) label->sprite = sprite;
  }
  hud::SetText(s_scoreText.Get(),
               battle.attScore == 0 ? std::string("MISS") : std::to_string(battle.attScore));
  if (battle.attIsMultiple < 2) {
    hud::SetActive(s_multiple.Get(), false);
    hud::PlayClip(p_animation.Get(), "BattleTipAppear02Ani");
  } else {
    hud::SetText(s_multipleText.Get(), std::string("X").append(std::to_string(battle.attIsMultiple)));
    hud::SetActive(s_multiple.Get(), true);
    hud::PlayClip(p_animation.Get(), "BattleTipAppearAni");
  }
}

void BattleTipController::Update() {
  if (!s_isShow) return;
  s_timer -= engine::Time::GetDeltaTime();
  // The request repeats each frame until OnExit clears s_isShow, so a missing controller only
  // delays closing.
  if (s_timer < 0.0f)
    if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
      ui->CloseController(Vanto::GlobalConstans::UITag::BattleTip);
}

void BattleTipController::OnExit() {
  s_isShow = false;
  s_timer = SHOW_SECONDS;
}
