/*
 * Shows a won reward as a picture on the pop-up and passes its two buttons on to the entry panel.
 * The two reward entry points read the saved draw from RewardRandomInfo, choose the image that
 * carries it and hand both to Show, which clears the start pieces and runs the effects. Enter and
 * close act through enterViewPanel and do nothing when it is not set.
 */
#include "game/menus/RandomRewardExhibition.h"

#include <string>

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/menus/EnterViewPanel.h"
#include "game/menus/RandomDrawManager.h"
#include "game/data/RewardRandomInfo.h"

BOLTMERE_REGISTER_COMPONENT(RandomRewardExhibition, "RandomRewardExhibition")

namespace {
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void RandomRewardExhibition::Start() {
  if (engine::Button* b = btn_enter.Get())
    b->onClick.AddListener(engine::Action<>(this, &RandomRewardExhibition::OnClickEnter));
  if (engine::Button* b = btn_close.Get())
    b->onClick.AddListener(engine::Action<>(this, &RandomRewardExhibition::OnClickClose));
}

// The id itself is the picture's name: id 7 asks for "7" under "Weapon/WeaponDiagram/".
engine::Sprite* RandomRewardExhibition::LoadSprite(std::int32_t id) {
  return RandomDrawManager::LoadSprite(std::to_string(id), RandomDrawManager::DiagramPath);
}

void RandomRewardExhibition::Show(engine::Image* image, std::int32_t id) {
  SetShown(go_bg.Get(), false);
  SetShown(go_light.Get(), false);
  SetShown(go_BG_begin.Get(), false);
  if (image) {
    SetShown(image->GetGameObject(), true);
    image->sprite = LoadSprite(id);
    image->SetNativeSize();
  }
  if (engine::Image* l = light.Get())
    engine::Tween::LocalRotate(l->GetTransform(), {0.0f, 0.0f, 360.0f}, 5.0f)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
  // The clip is looked up first, so an Animation without it is left alone.
  if (engine::Animation* a = ani.Get(); a && a->GetState("RewardExhibitionAni")) a->Play("RewardExhibitionAni");
}

void RandomRewardExhibition::OnExhibitionReward(std::int32_t levelId) {
  const std::int32_t id = RewardRandomInfo::GetRewardItemID(levelId);
  // Ids below 100 are weapons, the rest coin buffs: 12 goes to the reward image, 100 to buffImg
  // with the currency icon changed as well.
  if (id < 100) {
    Show(reward.Get(), id);
    return;
  }
  if (engine::Image* c = currency.Get()) c->sprite = currency_new;
  Show(buffImg.Get(), id);
}

// No split by id here: whatever the stage draw holds goes to the reward image, and the currency
// icon stays as it is.
void RandomRewardExhibition::OnExhibitionReward_stage(std::int32_t stageId) {
  Show(reward.Get(), RewardRandomInfo::GetRewardItemID_stage(stageId));
}

void RandomRewardExhibition::OnClickEnter() {
  if (EnterViewPanel* panel = enterViewPanel.Get()) panel->OnClickEnter();
}

void RandomRewardExhibition::OnClickClose() {
  if (EnterViewPanel* panel = enterViewPanel.Get()) engine::Object::Destroy(panel->GetGameObject());
}
