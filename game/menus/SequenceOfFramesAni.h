#pragma once
// A repeating sprite sequence stepped in the fixed step: every `intervals` seconds the next
// sprite shows, over sprites 0 to N-2 (the last sprite is never shown); after `loopTimes`
// passes (-1: endless) or, once a stop is asked, at the next return to sprite 0 it stops.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"

class SequenceOfFramesAni : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("mImage", mImage);
    v("mSequenceSprite", mSequenceSprite);
    v("intervals", intervals);
    v("AutoPlay", AutoPlay);
    v("loopTimes", loopTimes);
  }

  void Start() override;
  void FixedUpdate() override;
  void Play();
  void Stop() { stopRequested_ = true; }
  void IsLoop() { loopTimes = -1; }
  // Number of sprites - 1; 0 (logged) without sprites.
  int count() const;

  bool IsPlaying() const { return playing_; }
  int Index() const { return index_; }

  engine::Ref<engine::Image> mImage;
  std::vector<engine::Ref<engine::Sprite>> mSequenceSprite;
  float intervals = 0.05f;  // seconds per sprite
  bool AutoPlay = true;
  int loopTimes = -1;

 private:
  void Show(int index);

  bool playing_ = false;
  bool stopRequested_ = false;
  int index_ = 0;
  int passes_ = 1;
  float timer_ = 0.0f;
};
