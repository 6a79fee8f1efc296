#pragma once
// A one-shot sprite sequence: PlayAnimation activates the object and shows the sprites one
// after another, `delayTime` seconds of game time apart; after setting the last one the object
// is deactivated at once (which ends the sequence).
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"

class FrameAnim : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("image", image);
    v("animationSprites", animationSprites);
    v("delayTime", delayTime);
  }

  void PlayAnimation();
  void StopAnimation();
  void OnDestroy() override;
  int AnimationAmount() const { return static_cast<int>(animationSprites.size()); }

  engine::Ref<engine::Image> image;
  std::vector<engine::Ref<engine::Sprite>> animationSprites;
  float delayTime = 0.03f;  // seconds per sprite

 private:
  engine::Routine Frames();
};
