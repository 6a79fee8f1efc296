/*
 * Turns a score into the bar position, the score text and the medals. Init stores the thresholds
 * that later calls compare against, so it has to run before showCurrentScore. That call rewrites
 * the text, starts a coroutine that moves the bar, passes the result to the crown widget and then
 * checks the medals. The text and medals change at once, while the bar catches up in small timed
 * steps. OnValueChangeDungon moves the same slider from a plain ratio and can also lower it.
 */
#include "game/shooting/ScoreInfo.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "game/shooting/CrownAccessInfo.h"
#include "game/shooting/ShootingHooks.h"
#include "game/data/PlayerInfo.h"

BOLTMERE_REGISTER_COMPONENT(ScoreInfo, "ScoreInfo")

namespace {

// (v - from) / (to - from); with no span: 1 once v reaches to, else 0.
float Span(std::int32_t v, std::int32_t from, std::int32_t to) {
  // Handles equal thresholds first, since the division below would otherwise be by zero.
  if (to <= from) return v >= to ? 1.0f : 0.0f;
  return static_cast<float>(v - from) / static_cast<float>(to - from);
}

void ShowFirstChild(engine::Transform* holder) {
  if (holder && holder->GetChildCount() > 0) holder->GetChild(0)->GetGameObject()->SetActive(true);
}

}  // namespace

void ScoreInfo::WriteScore(std::int32_t value) {
  engine::Text* text = Score.Get();
  if (!text) return;
  std::string s = std::to_string(value);
  s += '/';
  s += std::to_string(mTopScore);
  // SetText is called only when the string differs, so repeated updates with the same score leave
  // the text alone.
  if (text->text != s) text->SetText(std::move(s));
}

void ScoreInfo::Init(std::int32_t, std::int32_t topScore, std::int32_t copperScore, std::int32_t silverScore,
                     std::int32_t goldScore, std::int32_t lv, bool crown) {
  // The grey heart marks a level without a crown; a crown level keeps the sprite it has.
  if (engine::Image* heart = mImageHeart.Get(); heart && !crown) heart->sprite = herat_gray.Get();
  mTopScore = topScore;
  WriteScore(0);
  mCopperScore = copperScore;
  mSilverScore = silverScore;
  mGoldScore = goldScore;
  hasCrown = crown;
  // The value returned here is kept because showCurrentScore hands it back to the widget with each
  // result.
  if (CrownAccessInfo* info = crownAccessInfo.Get(); info && crown) type = info->Init(lv);
}

void ScoreInfo::showCurrentScore(PlayerInfo* player, bool isLiraeDie) {
  const std::int32_t v = player ? player->curScore : 0;
  WriteScore(v);
  OnVauleChange(mGoldScore, mSilverScore, mCopperScore, mTopScore, v);
  if (CrownAccessInfo* info = crownAccessInfo.Get(); info && hasCrown && !NewCrownSettle())
    info->OnShootFinished(player, type, isLiraeDie);
  checkShowMedalAnim(v);
}

float ScoreInfo::Fraction(std::int32_t goldValue, std::int32_t silverValue, std::int32_t copperValue,
                          std::int32_t v) {
  constexpr float third = 1.0f / 3.0f;
  // With copper 10, silver 20 and gold 30, a score of 5 gives 1/6, 15 gives 1/2 and 25 gives 5/6.
  if (v >= 0 && v < copperValue) return Span(v, 0, copperValue) * third;
  if (v < silverValue) return Span(v, copperValue, silverValue) * third + third;
  return Span(v, silverValue, goldValue) * third + 2.0f * third;
}

void ScoreInfo::OnVauleChange(std::int32_t goldValue, std::int32_t silverValue, std::int32_t copperValue,
                              std::int32_t, std::int32_t value) {
  engine::Slider* slider = mSlider.Get();
  if (!slider) return;
  // Starts from where the slider stands now, so a target at or below that position leaves the bar
  // unmoved.
  StartCoroutine(SetVaule(slider->GetValue(), Fraction(goldValue, silverValue, copperValue, value), mSlider));
}

void ScoreInfo::OnValueChangeDungon(std::int32_t maxScore, std::int32_t value) {
  engine::Slider* slider = mSlider.Get();
  if (!slider) return;
  // A top score of zero or less counts as a full bar, which also avoids the division.
  const float fraction = maxScore > 0 ? static_cast<float>(value) / static_cast<float>(maxScore) : 1.0f;
  if (slider->GetValue() <= fraction)
    StartCoroutine(SetVaule(slider->GetValue(), fraction, mSlider));
  else
    StartCoroutine(SetVauleReduce(slider->GetValue(), fraction, mSlider));
}

engine::Routine ScoreInfo::SetVaule(float start, float end, engine::Ref<engine::Slider> slider) {
  while (start < end) {
    // The last step may pass the end by less than one STEP: from 0 to 0.1 the bar stops near 0.12.
    // The slider is fetched anew after each wait because it may be gone by then.
    start += STEP;
    if (engine::Slider* s = slider.Get()) s->SetValue(start);
    co_await engine::WaitForSeconds{STEP_SECONDS};
  }
}

engine::Routine ScoreInfo::SetVauleReduce(float start, float end, engine::Ref<engine::Slider> slider) {
  while (start > end) {
    start -= STEP;
    if (engine::Slider* s = slider.Get()) s->SetValue(start);
    co_await engine::WaitForSeconds{STEP_SECONDS};
  }
}

void ScoreInfo::checkShowMedalAnim(std::int32_t v) {
  // The three tests are independent, so one large score can show several medals in the same call.
  if (v >= mCopperScore && isGetCopper) {
    isGetCopper = false;
    ShowFirstChild(copper.Get());
  }
  if (v >= mSilverScore && isGetSilver) {
    isGetSilver = false;
    ShowFirstChild(silver.Get());
  }
  if (v >= mGoldScore && isGetGold) {
    isGetGold = false;
    ShowFirstChild(gold.Get());
  }
}
