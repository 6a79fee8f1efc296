#pragma once
// A target's sound pool: per status, plain clips and clips keyed by a hit-zone index, from
// list texts of "Sound/" names ("shot,hit@2"). The clips are shared content; clearing lets go.
#include <cstdint>
#include <map>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "game/targets/TargetEffectObject.h"

class TargetAudioPool : public TargetEffectObject<engine::AudioClip> {
 public:
  // Entries "name" (plain) or "name@index" (index other than 0 keys the clip; a later entry
  // replaces an earlier one). A missing clip is kept as an empty slot without a log. An index
  // that does not read counts as 0.
  void load(TargetManager* manager, TargetEffStatus status, const std::string& listText) override;
  void clearAll() override;

  using TargetEffectObject::getTargetEffect;
  // The clip under the index when the status keys one (possibly null), else a random plain clip.
  engine::AudioClip* getTargetEffect(TargetEffStatus status, std::int32_t index) const;
  // A random plain clip of the status, each equally likely; null when there is none.
  engine::AudioClip* getRandomTargetEffect(TargetEffStatus status) const;

 private:
  std::map<TargetEffStatus, std::map<std::int32_t, engine::Ref<engine::AudioClip>>> m_Audios;
};
