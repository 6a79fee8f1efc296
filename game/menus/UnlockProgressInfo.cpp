/*
 * Sets up the level bar from one level number. SetButtonInfo splits the level into a block start
 * and a place in the block, gives the three milestones their level numbers, and picks the gun
 * pictures and the idle treasure clip. Each milestone then chooses its own look from the challenge
 * table and the player's highest level.
 */
#include "game/menus/UnlockProgressInfo.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/data/DataManager.h"
#include "game/data/Player.h"

BOLTMERE_REGISTER_COMPONENT(UnlockLevelInfo, "UnlockLevelInfo")
BOLTMERE_REGISTER_COMPONENT(UnlockProgressInfo, "UnlockProgressInfo")

namespace {
// Calls SetActive only on a real change; a null object is ignored.
void Show(engine::GameObject* go, bool shown) {
  if (go && go->GetActiveSelf() != shown) go->SetActive(shown);
}
void Show(engine::Component* c, bool shown) { Show(c ? c->GetGameObject() : nullptr, shown); }

void SetSpriteNative(engine::Image* image, engine::Sprite* sprite) {
  if (!image) return;
  image->sprite = sprite;
  image->SetNativeSize();
}
}  // namespace

// --- milestones ------------------------------------------------------------------------------

void UnlockLevelInfo::OnSetBtnInfo(std::int32_t lv) {
  // With the limit at 433, level 425 has milestones 426, 431 and 436, and the last is hidden.
  if (lv > currMaxLevel) {
    Show(GetGameObject(), false);
    return;
  }
  Show(GetGameObject(), true);
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::ChallengeDataDefine* row = tables ? tables->GetChallengeDataByID(lv) : nullptr;
  // A missing table or row counts as common.
  const bool common = !(row && row->ConstraintType == 1);
  Show(box_btn.Get(), !common);
  Show(common_btn.Get(), common);
  SetBtnInfo(lv, common);
}

void UnlockLevelInfo::SetBtnInfo(std::int32_t lv, bool isCommon) {
  const std::string number = std::to_string(lv);
  for (engine::Text* t : {text_common.Get(), text_box_open.Get(), text_box_close.Get()})
    if (t) t->SetText(number);
  // Compared with the player's highest level, not with the level the bar shows.
  const bool passed = lv <= kelvo::Player::Instance().GetMaxlevel();
  if (isCommon) {
    SetSpriteNative(btn_common.Get(), passed ? btn_pass.Get() : btn_later.Get());
  } else {
    Show(text_box_open.Get(), passed);
    Show(text_box_close.Get(), !passed);
    SetSpriteNative(btn_box.Get(), passed ? box_pass.Get() : box_later.Get());
  }
}

// --- the bar ---------------------------------------------------------------------------------

std::int32_t UnlockProgressInfo::PositionInBlock(std::int32_t lv) {
  const std::int32_t n = BlockSize(lv);
  // Level 25 gives 25 % 20 = 5; level 20 gives 20 % 10 = 0, which stands for the block's last
  // place, 10.
  const std::int32_t s = lv % n;
  return s == 0 ? n : s;
}

std::int32_t UnlockProgressInfo::SetButtonInfo(std::int32_t lv) {
  SetImage(lv);
  level = lv;
  const std::int32_t n = BlockSize(lv);
  const std::int32_t s = PositionInBlock(lv);
  // Level 14: s = 4, start = 10, milestones 13, 16 and 19, return 21. Level 25: s = 5, start = 20,
  // milestones 26, 31 and 36, return 28.
  const std::int32_t start = lv - s;
  const std::int32_t first = n == 10 ? 3 : 6, step = n == 10 ? 3 : 5;
  UnlockLevelInfo* milestones[] = {level_1.Get(), level_2.Get(), level_3.Get()};
  for (int i = 0; i < 3; ++i)
    if (milestones[i]) milestones[i]->OnSetBtnInfo(start + first + step * i);
  if (lv > 80) {
    Show(goCover.Get(), false);
    Show(goBox.Get(), true);
    PlayAni(TreasureBoxAni::BoxIdle);
  } else {
    Show(goBox.Get(), false);
    Show(goCover.Get(), true);
    PlayAni(TreasureBoxAni::CoverIdle);
  }
  return 7 * s - 7;
}

float UnlockProgressInfo::PlayAni(TreasureBoxAni type) {
  switch (type) {
    case TreasureBoxAni::BoxIdle: return OnPlayAnimation(boxAni.Get(), "BoxIdleAni");
    case TreasureBoxAni::BoxOpen: return OnPlayAnimation(boxAni.Get(), "BoxOpenAni");
    case TreasureBoxAni::CoverIdle: return OnPlayAnimation(coverAni.Get(), "CoverIdleAni");
    case TreasureBoxAni::CoverOpen: return OnPlayAnimation(coverAni.Get(), "CoverOpenAni");
  }
  return 0.0f;
}

float UnlockProgressInfo::OnPlayAnimation(engine::Animation* animation, const std::string& clip) {
  if (!animation) return 0.0f;
  if (animation->IsPlaying()) animation->Stop();
  animation->Play(clip);
  engine::AnimationState* state = animation->GetState(clip);
  // A clip without a state reports 0 seconds.
  return state ? state->GetLength() : 0.0f;
}

void UnlockProgressInfo::SetImage(std::int32_t lv) {
  // Index 4 is the default for levels above 60; the upper bounds are inclusive, so level 40 gives
  // 2.
  std::size_t index = 4;
  if (lv <= 10) index = 0;
  else if (lv <= 20) index = 1;
  else if (lv <= 40) index = 2;
  else if (lv <= 60) index = 3;
  SetSprite(index);
}

void UnlockProgressInfo::SetSprite(std::size_t index) {
  // Each list is checked on its own, so a short list leaves its picture as it was.
  if (index < spritLock.size()) SetSpriteNative(gunLock.Get(), spritLock[index].Get());
  if (index < spritOpen.size()) SetSpriteNative(gunOpen.Get(), spritOpen[index].Get());
}
