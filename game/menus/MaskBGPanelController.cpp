/*
 * Tints the mask's direct children with one shared colour and fades them on request. Init collects
 * the images and registers the message handler, OnEnter restores the configured colour, and the
 * handler merely raises a flag that Update acts on. The fade continues from the colour held in
 * s_color.
 */
#include "game/menus/MaskBGPanelController.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"

void MaskBGPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  s_imageArray.clear();
  if (root) {
    engine::Transform* t = root->GetTransform();
    // A child without an Image still takes a slot; SetColor skips it through its null check.
    for (int i = 0; i < t->GetChildCount(); ++i)
      s_imageArray.emplace_back(t->GetChild(i)->GetGameObject()->GetComponent<engine::Image>());
  }
  p_messageEventDic[Message::AutoUpdateMaskBGColor] = [this] {
    s_isUpdate = true;
    s_timer = 0.0f;
  };
}

void MaskBGPanelController::OnEnter() {
  UISubController::OnEnter();
  SetColor();
}

void MaskBGPanelController::SetColor() {
  const glm::vec4& c = GlobalDataSource::Instance().bgMaskColor;
  s_color = engine::Color(c.r, c.g, c.b, c.a);
  SetColor(s_color.r, s_color.g, s_color.b, s_color.a);
  s_isUpdate = false;
}

void MaskBGPanelController::SetColor(float r, float g, float b, float a) {
  for (const auto& image : s_imageArray)
    if (engine::Image* i = image.Get()) i->color = engine::Color(r, g, b, a);
}

void MaskBGPanelController::Update() {
  UISubController::Update();
  if (!s_isUpdate) return;
  // Unscaled: the fade ends even while the game is paused.
  const float d = engine::Time::GetUnscaledDeltaTime();
  // Alpha drops by one per second: from 1.0 it is 0.75 after a quarter second.
  s_color.a -= d;
  s_timer += d;
  SetColor(s_color.r, s_color.g, s_color.b, s_color.a);
  if (s_timer >= FADE_SECONDS) {
    // Cleared before the HUD opens, so later frames return early.
    s_isUpdate = false;
    engine::Log::Info("MaskBG: the mask has faded; the battle HUD opens");
    BattleDataSource::Instance().OpenBattleUI();
  }
}
