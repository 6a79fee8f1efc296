#pragma once
// The battle scene's score bar: a slider with copper, silver and gold medals, a text of the
// score over the top score and, on crown levels, the crown widget (CrownAccessInfo). The battle
// view initialises it at load on counted-shot levels; showCurrentScore updates it. The medal
// flags are set only at construction, so each medal shows once per component life. A scene
// component of the battle UI root.
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"

class CrownAccessInfo;
class PlayerInfo;

class ScoreInfo : public engine::Component {
 public:
  static constexpr float STEP = 0.03f;          // slider change per step
  static constexpr float STEP_SECONDS = 0.01f;  // game time between steps

  template <class V>
  void Visit(V& v) {
    v("copper", copper);
    v("silver", silver);
    v("gold", gold);
    v("mSlider", mSlider);
    v("crownAccessInfo", crownAccessInfo);
    v("Score", Score);
    v("mImageHeart", mImageHeart);
    v("herat_gray", herat_gray);
  }

  void Init(std::int32_t lowScore, std::int32_t topScore, std::int32_t copperScore, std::int32_t silverScore,
            std::int32_t goldScore, std::int32_t lv, bool hasCrown);
  void showCurrentScore(PlayerInfo* player, bool isLiraeDie);
  void OnVauleChange(std::int32_t goldValue, std::int32_t silverValue, std::int32_t copperValue, std::int32_t top,
                     std::int32_t value);
  void OnValueChangeDungon(std::int32_t maxScore, std::int32_t value);
  void checkShowMedalAnim(std::int32_t value);
  void showMedalAnim(std::int32_t) {}
  // The bar fraction of a score by thirds (copper, silver, gold); a zero span between two
  // thresholds counts as passed once the score reaches it and not moved before.
  static float Fraction(std::int32_t gold, std::int32_t silver, std::int32_t copper, std::int32_t value);
  engine::Routine SetVaule(float start, float end, engine::Ref<engine::Slider> slider);
  engine::Routine SetVauleReduce(float start, float end, engine::Ref<engine::Slider> slider);

  engine::Ref<engine::Transform> copper, silver, gold;
  std::int32_t mTopScore = 0, mCopperScore = 0, mSilverScore = 0, mGoldScore = 0;
  engine::Ref<engine::Slider> mSlider;
  std::int32_t type = 0;
  bool hasCrown = false;
  engine::Ref<CrownAccessInfo> crownAccessInfo;
  engine::Ref<engine::Text> Score;
  engine::Ref<engine::Image> mImageHeart;
  engine::Ref<engine::Sprite> herat_gray;
  bool isGetCopper = true, isGetSilver = true, isGetGold = true;

 private:
  void WriteScore(std::int32_t value);
};
