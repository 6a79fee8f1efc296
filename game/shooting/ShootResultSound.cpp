/*
 * Chooses the voice by hit count: for zero or one hit the score itself indexes a voice table,
 * taken from the shot log or, in a multi-target battle, from the passed total, while higher counts
 * get a fixed call.
 */
#include "game/shooting/ShootResultSound.h"

#include "engine/Core/Random.h"
#include "game/data/CommonDefines.h"
#include "game/loading/SoundManager.h"

namespace {
using KT::Data::CommonDefines;
using KT::Sound::SoundEnum;

// The score-voice tables hold entries 0 (none) to 16.
constexpr std::int32_t kVoiceEntries = 17;
}  // namespace

void ShootResultSound::PlayScoreSounds(const std::shared_ptr<Statistic>& analyse, std::int32_t numberOfHitted,
                                       std::int32_t totalScore) {
  const bool multi = analyse && analyse->multiTarget;
  std::int32_t single = -1;
  if (analyse && !multi)
    if (const auto shot = analyse->getCurRound(); shot && !shot->listResults.empty() && shot->listResults.front())
      single = shot->listResults.front()->hitScore;

  auto& sound = KT::Sound::SoundManager::Instance();
  if (numberOfHitted == 0 || numberOfHitted == 1) {
    const std::int32_t s = multi ? totalScore : single;
    // The bounds keep the table index valid: scores 1 to 16 speak, while 0, 17 and the -1 of a
    // missing log, shot or result stay silent.
    if (s < 1 || s >= kVoiceEntries) return;
    const auto& table = engine::Random::Range(0, 2) == 0 ? CommonDefines::SOUND_SCORE_SE : CommonDefines::SOUND_POINTSCORE_SE;
    const std::int32_t se = table[static_cast<std::size_t>(s)];
    if (se != static_cast<std::int32_t>(SoundEnum::None)) sound.PlaySoundfx(se, false);
    return;
  }
  // Two and three hits have their own call; four hits and more share the last one.
  const SoundEnum call = numberOfHitted == 2   ? SoundEnum::VO_X10POINT_00
                         : numberOfHitted == 3 ? SoundEnum::VO_X10POINT_02
                                               : SoundEnum::VO_X10POINT_01;
  sound.PlaySoundfx(call, false);
}
