#pragma once
// What the battle view's win and crown panels share: the medal coins of a level, the level
// lottery buff (×2 or ×3 of the coins into the unbanked battle coins, with its tip clip and a
// count-up), a count-up of a coin text, and the clip-event sounds. Main thread.
#include <cstdint>

#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/data/BattleEnums.h"

class ShootView;

namespace settle {

// coinsStar1 for copper, + coinsStar2 for silver, + coinsStar3 for gold, the three again for
// a crown when `crownPays`; 0 for any other phase or a level without a row.
std::int32_t MedalCoins(std::int32_t level, KT::Data::ShootPhase phase, bool crownPays);
// The level the battle records hold (0 without them).
std::int32_t RecordedLevel();
// The level id of the battle mediator's challenge row, else the recorded level.
std::int32_t ChallengeLevel(const ShootView* view);
// Writes from..to into the text over `seconds` (rounded to integers; at once for 0 s).
void CountUp(engine::Text* text, std::int32_t from, std::int32_t to, float seconds);
// A KT::Sound::SoundEnum value as a sound effect.
void PlaySound(int sound);

struct DoubleTips {
  engine::Image* image = nullptr;
  engine::Sprite* buffX2 = nullptr;
  engine::Sprite* buffX3 = nullptr;
};
// The lottery buff of the level: nothing (0) unless its saved draw is a buff; then the draw is
// cleared, the tip plays, coins × (factor − 1) join the unbanked coins and the text counts
// coins → coins × factor after a third of the tip. Seconds of the tip clip.
float ApplyLotteryBuff(const ShootView* view, const DoubleTips& tips, std::int32_t coins,
                       engine::Text* coinText);

}  // namespace settle
