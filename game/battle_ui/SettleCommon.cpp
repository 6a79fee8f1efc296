/*
 * Holds stateless helpers for settling a level: looking up its medal coins and its id, counting a
 * text up, playing a sound by number and applying the lottery buff. ApplyLotteryBuff ties most of
 * them together, using ChallengeLevel to find the draw and CountUp to show the raised amount. The
 * lasting effects lie outside, in the reward draw and the temporary coins, so a buff is used up by
 * the first call that finds it.
 */
#include "game/battle_ui/SettleCommon.h"

#include <cmath>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationState.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tween.h"
#include "game/shooting/HudLookups.h"
#include "game/menus/UIManager.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataManager.h"
#include "game/data/RewardRandomInfo.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"

namespace settle {

namespace {
constexpr std::int32_t REWARD_BUFF = 2;     // LotteryResults RewardBuff
constexpr std::int32_t BUFF_X2_ITEM = 100;  // the ×2 coin buff; 200 is ×3
constexpr float TIP_SPEED = 0.8f;
}  // namespace

std::int32_t MedalCoins(std::int32_t level, KT::Data::ShootPhase phase, bool crownPays) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  // Missing tables and an unknown level both pay 0 instead of failing.
  const kelvo::LevelDefine* row = tables ? tables->GetLevelByID(level) : nullptr;
  if (!row) return 0;
  using KT::Data::ShootPhase;
  // With star coins of 10, 20 and 30, copper pays 10, silver 30 and gold 60; a crown pays 60 or,
  // without crownPays, 0.
  switch (phase) {
    case ShootPhase::Copper:
      return row->coinsStar1;
    case ShootPhase::Silver:
      return row->coinsStar1 + row->coinsStar2;
    case ShootPhase::Gold:
      return row->coinsStar1 + row->coinsStar2 + row->coinsStar3;
    case ShootPhase::Crown:
      return crownPays ? row->coinsStar1 + row->coinsStar2 + row->coinsStar3 : 0;
    default:
      return 0;
  }
}

std::int32_t RecordedLevel() {
  KT::Data::PlayerProxy* proxy = BattleDataSource::Instance().playerProxy();
  return proxy ? proxy->param().choosenFieldID : 0;
}

std::int32_t ChallengeLevel(const ShootView* view) {
  const ShootMediator* mediator = view ? view->mMediator : nullptr;
  return mediator ? mediator->challenge().ID : RecordedLevel();
}

void CountUp(engine::Text* text, std::int32_t from, std::int32_t to, float seconds) {
  if (!text) return;
  if (seconds <= 0.0f) {
    text->text = std::to_string(to);
    return;
  }
  // The text may be destroyed while the tween runs, so each step looks it up again and skips a
  // dead one. Rounding keeps a value such as 149.99 from showing as 149.
  engine::Ref<engine::Text> target(text);
  engine::Tween::Float(static_cast<float>(from), static_cast<float>(to), seconds, [target](float v) {
    if (engine::Text* t = target.Get()) t->text = std::to_string(static_cast<std::int32_t>(std::lround(v)));
  })->SetTarget(text);
}

void PlaySound(int sound) {
  const std::string_view name = KT::Sound::SoundEnumName(static_cast<KT::Sound::SoundEnum>(sound));
  // A number whose name is empty or "None" plays nothing.
  if (name.empty() || name == "None") return;
  KT::Sound::SoundManager::Instance().Play(std::string(name), KT::Sound::MuteType::SoundEff, false, 1.0f);
}

float ApplyLotteryBuff(const ShootView* view, const DoubleTips& tips, std::int32_t coins,
                       engine::Text* coinText) {
  const std::int32_t level = ChallengeLevel(view);
  if (RewardRandomInfo::CheckReward(level) != REWARD_BUFF) return 0.0f;
  // The item id must be read before Reset clears the draw. Any id other than BUFF_X2_ITEM counts
  // as ×3.
  const std::int32_t factor = RewardRandomInfo::GetRewardItemID(level) == BUFF_X2_ITEM ? 2 : 3;
  RewardRandomInfo::Reset(level);
  float length = 0.0f;
  // The tip is optional: without an image or clip the coins are still raised, length stays 0 and
  // the count-up gets no delay.
  if (engine::Image* image = tips.image) {
    image->sprite = factor == 2 ? tips.buffX2 : tips.buffX3;
    image->SetNativeSize();
    hud::SetActive(image->GetGameObject(), true);
    engine::Animation* clip = image->GetGameObject()->GetComponent<engine::Animation>();
    if (engine::AnimationState* state = clip ? clip->GetState("DoubleTips") : nullptr) {
      state->speed = TIP_SPEED;
      length = state->GetLength();
      clip->Play("DoubleTips");
    }
  }
  // Only the extra is added, not the base coins. For 50 coins at ×3, 100 join the temporary coins
  // and the text later runs from 50 to 150.
  UIManager::TempCoins(UIManager::TempCoins() + coins * (factor - 1));
  engine::Ref<engine::Text> text(coinText);
  auto count = [text, coins, factor] { CountUp(text.Get(), coins, coins * factor, 0.5f); };
  engine::Tween::DelayedCall(length / 3.0f, engine::Action<>(std::move(count)));
  return length;
}

}  // namespace settle
