/*
 * Advances a sprite sequence from a timer that gathers fixed steps. Play only sets flags;
 * FixedUpdate does the stepping, and playback ends only on a return to index 0.
 */
#include "game/menus/SequenceOfFramesAni.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(SequenceOfFramesAni, "SequenceOfFramesAni")

void SequenceOfFramesAni::Start() {
  if (AutoPlay) Play();
}

void SequenceOfFramesAni::Play() {
  stopRequested_ = false;
  playing_ = true;
}

int SequenceOfFramesAni::count() const {
  if (mSequenceSprite.empty()) {
    engine::Log::Error(" can not find sequence sprite");
    return 0;
  }
  return static_cast<int>(mSequenceSprite.size()) - 1;
}

void SequenceOfFramesAni::Show(int index) {
  // Guarded: an empty list or an index past it shows nothing.
  if (index < 0 || index >= static_cast<int>(mSequenceSprite.size())) return;
  if (engine::Image* image = mImage.Get()) image->sprite = mSequenceSprite[static_cast<std::size_t>(index)];
}

void SequenceOfFramesAni::FixedUpdate() {
  if (!playing_) return;
  timer_ += engine::Time::GetFixedDeltaTime();
  if (timer_ < intervals) return;
  index_ += 1;
  // With 5 sprites count() is 4, so indexes 1 to 3 show and reaching 4 wraps to 0.
  if (index_ < count()) {
    Show(index_);
  } else {
    index_ = 0;
    passes_ += 1;
    // passes_ starts at 1, so with loopTimes 2 the second wrap raises it to 3 and playback ends
    // after two passes.
    if (loopTimes != -1 && loopTimes < passes_) playing_ = false;
    Show(0);
  }
  if (index_ == 0 && stopRequested_) playing_ = false;
  timer_ = 0.0f;
}
