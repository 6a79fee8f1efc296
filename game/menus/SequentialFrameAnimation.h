#pragma once
// A sprite sequence at `m_fps` frames per second of game time over a list of at least ten
// sprites: the index is raised before each sprite shows, up to 9; at 10 it loops from 1
// (`m_loop`) or stops with the last sprite left showing. Indexes past the list show nothing.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"

class SequentialFrameAnimation : public engine::Component {
 public:
  static constexpr int FRAME_COUNT = 10;

  template <class V>
  void Visit(V& v) {
    v("m_spriteList", m_spriteList);
    v("m_fps", m_fps);
    v("m_auto", m_auto);
    v("m_loop", m_loop);
  }

  void Start() override;
  void Update() override;
  // The own object's image; end index and frame count 10; plays.
  void Load();
  // From index 1, when not playing.
  void Play();

  bool IsPlaying() const { return playing_; }
  int Index() const { return index_; }

  std::vector<engine::Ref<engine::Sprite>> m_spriteList;
  float m_fps = 5.0f;
  bool m_auto = false;
  bool m_loop = false;

 private:
  engine::Ref<engine::Image> image_;
  bool playing_ = false;
  int index_ = 0;
  int endIndex_ = FRAME_COUNT;
  float m_delta = 0.0f;
};
