/*
 * Switches between a plain score, a combo display and a miss by activating the matching objects,
 * filling their texts and playing one clip. ShowRingNum and showMiss share the common group, so
 * each sets both of its texts' visibility and undoes what the other left.
 */
#include "game/battle_ui/UIShootResult.h"

#include <string>

#include "engine/Reflect/ComponentFactory.h"
#include "game/shooting/HudLookups.h"

BOLTMERE_REGISTER_COMPONENT(UIShootResult, "UIShootResult")

namespace {
void ShowText(engine::Text* text, bool on) {
  if (text) hud::SetActive(text->GetGameObject(), on);
}
}  // namespace

float UIShootResult::Play(const char* clip) { return hud::PlayClip(animCtrl.Get(), clip); }

float UIShootResult::ShowRingNum(std::int32_t num, std::int32_t countOfHit, bool isMakeAchievement,
                                 Global::WeaponType type) {
  if (num < 0) return 0.0f;
  hud::SetActive(common.Get(), false);
  hud::SetActive(combo.Get(), false);
  const std::string score = std::to_string(num);
  // A miss before hid the score text; a scored shot shows it again.
  ShowText(txt_Miss_Result.Get(), false);
  ShowText(txt_Result_Common.Get(), true);
  if (!isMakeAchievement) {
    hud::SetActive(common.Get(), true);
    hud::SetText(txt_Result_Common.Get(), score);
    return Play(ShootResult_Show);
  }
  // Two hits take great, three take Wonderful, and every other count takes perfect. Both images
  // get the same art, as different clips follow below.
  engine::Sprite* art = countOfHit == 2 ? great.Get() : countOfHit == 3 ? Wonderful.Get() : perfect.Get();
  for (engine::Image* img : {achievement.Get(), achievementNew.Get()}) {
    if (!img) continue;
    img->sprite = art;
    img->SetNativeSize();
  }
  // A shotgun achievement shows its score in the common group and returns here, so the "x N" count
  // is not filled in.
  if (type == Global::WeaponType::Shotgun) {
    hud::SetActive(common.Get(), true);
    hud::SetText(txt_Result_Common.Get(), score);
    return Play(ShootResult_Show_New);
  }
  hud::SetActive(combo.Get(), true);
  hud::SetText(comboCount.Get(), "x " + std::to_string(countOfHit));
  hud::SetText(comboScore.Get(), score);
  return Play(ShootResult_achievement);
}

float UIShootResult::showMiss() {
  hud::SetActive(common.Get(), true);
  hud::SetActive(combo.Get(), false);
  ShowText(txt_Result_Common.Get(), false);
  ShowText(txt_Miss_Result.Get(), true);
  hud::SetText(txt_Miss_Result.Get(), "MISS");
  return Play(ShootResult_Show);
}
