#pragma once
// The standard set of ease curves, plus Linear and the package default (Unset, which means
// OutQuad). Every curve maps progress 0 to exactly 0 and 1 to exactly 1.
namespace engine {

enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

enum class LoopType { Restart, Yoyo, Incremental };

class EaseCurve {
 public:
  static constexpr Ease DEFAULT = Ease::OutQuad;
  // Eased progress for t in [0, 1] (clamped). Back and Elastic curves overshoot in between.
  static float Evaluate(Ease ease, float t);
};

}  // namespace engine
