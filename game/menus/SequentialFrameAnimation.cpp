/*
 * Steps an image through a list of sprites on a game-time clock. Load arms playback, Update adds
 * up delta time and advances the index, and Play restarts a stopped run.
 */
#include "game/menus/SequentialFrameAnimation.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(SequentialFrameAnimation, "SequentialFrameAnimation")

void SequentialFrameAnimation::Start() {
  if (m_auto) Load();
}

void SequentialFrameAnimation::Load() {
  image_ = GetComponent<engine::Image>();
  endIndex_ = FRAME_COUNT;
  playing_ = true;
}

void SequentialFrameAnimation::Play() {
  if (playing_) return;
  // Update raises the index before showing a sprite, so a replay first shows sprite 2, while an
  // auto start from index 0 first shows sprite 1.
  index_ = 1;
  Load();
}

void SequentialFrameAnimation::Update() {
  if (!playing_ || m_fps <= 0.0f) return;
  m_delta += engine::Time::GetDeltaTime();
  const float frame = 1.0f / m_fps;
  if (m_delta <= frame) return;
  // The remainder is kept so the rate does not drift: at 5 fps a total of 0.25 s leaves 0.05 s.
  // One call advances at most one frame.
  m_delta -= frame;
  index_ += 1;
  if (index_ >= endIndex_) {
    if (!m_loop) {
      playing_ = false;  // the last sprite stays
      return;
    }
    index_ = 1;
  }
  engine::Log::Info(std::string("play Anim is  idex -- > ").append(std::to_string(index_)));
  engine::Image* image = image_.Get();
  if (image && index_ < static_cast<int>(m_spriteList.size()))
    image->sprite = m_spriteList[static_cast<std::size_t>(index_)];
}
