/*
 * Adds a turn sound and direct page placement to the shared pager. The arrow methods check range
 * and canMove before passing a neighbouring page to OnClickToJump, which starts the tween.
 * SetIndex skips the tween and places the content from page 0's x, recorded in Awake or worked out
 * from the current page.
 */
#include "game/scrolllist/areas/ScrollView3DUtil.h"

#include <glm/vec3.hpp>
#include <string>

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundEnum.h"
#include "game/loading/SoundManager.h"

void ScrollView3DUtil::Awake() {
  // The scene places the content on page 0.
  if (engine::Transform* t = transContent.Get()) pageZeroX_ = t->GetLocalPosition().x;
}

void ScrollView3DUtil::PlayTurnSound() {
  KT::Sound::SoundManager::Instance().Play(
      std::string(KT::Sound::SoundEnumName(KT::Sound::SoundEnum::SE_CHANGEWEAPON)),
      KT::Sound::MuteType::SoundEff, false, 1.0f);
}

void ScrollView3DUtil::MoveLeft() {
  // Both tests are needed here, since OnClickToJump makes neither, and they keep the sound silent
  // when no page turns.
  if (CurIndex > 0 && canMove) {
    PlayTurnSound();
    OnClickToJump(CurIndex - 1);
  }
}

void ScrollView3DUtil::MoveRight() {
  if (CurIndex < MaxIndex && canMove) {
    PlayTurnSound();
    OnClickToJump(CurIndex + 1);
  }
}

float ScrollView3DUtil::PageZeroX() const {
  // Without a recorded value, content at x -20 on page 2 with pages 10 wide gives 0.
  if (pageZeroX_) return *pageZeroX_;
  // Content assigned after creation: it stands on the current page.
  return transContent->GetLocalPosition().x + SingleItemWidth * static_cast<float>(CurIndex);
}

void ScrollView3DUtil::SetIndex(int index) {
  if (index < 0 || index > MaxIndex) return;
  engine::Transform* t = transContent.Get();
  if (t) {
    // Read before the content and CurIndex change, because the fallback works from both.
    float zero = PageZeroX();
    // A turn still running would carry the content off the page placed here.
    engine::Tween::Kill(t);
    glm::vec3 p = t->GetLocalPosition();
    p.x = zero - SingleItemWidth * static_cast<float>(index);
    t->SetLocalPosition(p);
  }
  CurIndex = index;
  if (OnPageChange) OnPageChange(CurIndex);
  // Set here because the killed turn is not there to do it through Arrived.
  canMove = true;
}

BOLTMERE_REGISTER_COMPONENT_BASE(ScrollView3DUtil, "ScrollView3DUtil", CarouselPager)
