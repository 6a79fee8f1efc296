/*
 * Decides whether a sound may play, finds its clip and passes it to the mixer. Sounds given by id
 * go through their table row for the clip name and, mostly, the volume. Effects by id load
 * synchronously and cached, because the caller gets the channel back at once; music and sounds
 * given by name load in a routine and reach the mixer in its callback. The mute flags are read
 * when a call is made, not again when the clip arrives. Play calls that return a channel answer -1
 * when nothing was started.
 */
#include "game/loading/SoundManager.h"

#include <algorithm>
#include <string>

#include "engine/Core/Log.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerProxy.h"
#include "game/data/SoundDefine.h"
#include "game/loading/SoundEngine.h"
#include "game/loading/SoundLoader.h"

namespace KT::Sound {

using Loader::ResCacheMode;

KT::Data::PlayerProxy* SoundManager::GetPlayerProxy() const {
  return KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
}

SoundLoader& SoundManager::GetLoader() const { return SoundLoader::Instance(); }

SoundEngine* SoundManager::GetEngine() const { return SoundEngine::Instance(); }

MuteType SoundManager::muteType() const {
  const KT::Data::PlayerProxy* proxy = GetPlayerProxy();
  // Without a player proxy nothing is muted.
  return proxy ? MuteTypeCls::Defined(proxy->GetMuteType()) : MuteType::None;
}

bool SoundManager::Audible(MuteType mask) const {
  // Audible when at least one bit of the mask is not muted. Mask 3 with mute flags 1 leaves 2 and
  // passes; mask 1 with flags 1 leaves 0 and does not. An empty mask never passes.
  return (static_cast<std::int16_t>(mask) & ~static_cast<std::int16_t>(muteType())) != 0;
}

bool SoundManager::IsSoundOn() const {
  return !MuteTypeCls::check(static_cast<std::int16_t>(muteType()), MuteType::SoundEff);
}

const kelvo::SoundDefine* SoundManager::Row(std::int32_t soundId) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  // Without loaded tables there is no row, which callers treat like any sound that cannot play.
  return tables ? tables->GetSoundByID(soundId) : nullptr;
}

float SoundManager::Volume(const kelvo::SoundDefine& row) {
  // The mixer's volumes run from 0 to 1; a row value of 3 plays at 1 and a negative one at 0.
  return std::clamp(static_cast<float>(row.vol), 0.0f, 1.0f);
}

void SoundManager::ReportMissingClip(std::int32_t soundId, const std::string& name) {
  // insert reports false for an id already in the set, so a missing clip is logged once per id and
  // not at every attempt to play it.
  if (!reportedMissing.insert(soundId).second) return;
  std::string line = "Sound ";
  line += std::to_string(soundId);
  line += " \"" + name + "\": no clip \"" + SoundLoader::PathOf(name) + "\"; it plays nothing";
  engine::Log::Error(line);
}

// A clip that is not null implies a row that is not null, which is why callers may use the row
// after testing only the clip. The row may be set while the clip is null.
engine::AudioClip* SoundManager::RowClip(std::int32_t soundId, const kelvo::SoundDefine*& row) {
  row = Row(soundId);
  if (!row) return nullptr;
  engine::AudioClip* clip = GetLoader().Load(row->name, ResCacheMode::Cache);
  if (!clip) ReportMissingClip(soundId, row->name);
  return clip;
}

void SoundManager::PlayBGM(std::int32_t soundId, bool loop) {
  if (MuteTypeCls::check(static_cast<std::int16_t>(muteType()), MuteType::BG)) return;
  const kelvo::SoundDefine* row = Row(soundId);
  if (!row) return;
  // Volume and name are copied out here so that the callbacks hold no pointer into the table while
  // the clip loads.
  const float volume = Volume(*row);
  const std::string name = row->name;
  // The callbacks capture this, so the manager must outlive the load.
  GetLoader().LoadAsync(
      name, ResCacheMode::No_Cache,
      [this, loop, volume](engine::AudioClip* clip, const std::string&) {
        // The mixer is fetched only now, since it may have gone during the load. The forced play
        // replaces the music already on the channel.
        if (SoundEngine* mixer = GetEngine()) mixer->PlayClipForce(clip, AUDIO_BGM_MUSK, loop, volume);
      },
      [this, soundId, name](const std::string&) { ReportMissingClip(soundId, name); });
}

std::int32_t SoundManager::PlaySoundfx(std::int32_t soundId, bool loop) {
  if (!IsSoundOn()) return -1;
  const kelvo::SoundDefine* row = nullptr;
  engine::AudioClip* clip = RowClip(soundId, row);
  SoundEngine* mixer = clip ? GetEngine() : nullptr;
  return mixer ? mixer->PlayClip(clip, AUDIO_FX_MUSK, loop, Volume(*row)) : -1;
}

std::int32_t SoundManager::PlaySoundfx(SoundEnum sound, bool loop) {
  // Other enum values are used directly as sound table ids.
  if (sound == SoundEnum::None) return -1;
  return PlaySoundfx(static_cast<std::int32_t>(sound), loop);
}

void SoundManager::Play(const std::string& clipName, MuteType mask, bool loop, float volume) {
  if (!Audible(mask)) return;
  // No callback for a missing clip is given, so an unknown name ends without a report.
  GetLoader().LoadAsync(clipName, ResCacheMode::No_Cache,
                        [this, mask, loop, volume](engine::AudioClip* clip, const std::string&) {
                          // The call was audible (some bit of the mask survived the mute flags); the
                          // mask itself chooses the channel, so a sound that may be an effect never
                          // takes the music's channel, whichever of its kinds is muted.
                          const auto bits = static_cast<std::int16_t>(mask);
                          SoundEngine* mixer = GetEngine();
                          if (!mixer) return;
                          if (MuteTypeCls::check(bits, MuteType::SoundEff))
                            mixer->PlayClip(clip, AUDIO_FX_MUSK, loop, volume);
                          else if (MuteTypeCls::check(bits, MuteType::BG))
                            mixer->PlayClipForce(clip, AUDIO_BGM_MUSK, loop, volume);
                        });
}

void SoundManager::PlayClip(engine::AudioClip* clip, bool loop, MuteType mask) {
  // The mask only decides whether the clip is played; the mixer then takes the first idle channel
  // of all eight.
  SoundEngine* mixer = Audible(mask) ? GetEngine() : nullptr;
  if (mixer) mixer->PlayClip(clip, loop);
}

float SoundManager::getSoundTime(std::int32_t soundId) {
  const kelvo::SoundDefine* row = nullptr;
  const engine::AudioClip* clip = RowClip(soundId, row);
  // Gives 0 for an unknown id or a missing clip. The clip was loaded into the cache to read its
  // length, so playing the sound afterwards needs no second load.
  return clip ? clip->length : 0.0f;
}

bool SoundManager::IsPlaying(const std::string& clipName, MuteType) const {
  SoundEngine* mixer = GetEngine();
  return mixer && mixer->IsPlaying(clipName, AUDIO_FX_MUSK);
}

void SoundManager::Stop(const std::string& clipName, MuteType mask) {
  SoundEngine* mixer = Audible(mask) ? GetEngine() : nullptr;
  if (mixer) mixer->Stop(clipName);
}

void SoundManager::StopClip(const std::string& clipName, MuteType mask) {
  if (!Audible(mask)) return;
  // The mixer compares clips by pointer, so the name has to become a clip first. The sound
  // therefore stops when the load completes, not when this call returns.
  GetLoader().LoadAsync(clipName, ResCacheMode::No_Cache,
                        [this](engine::AudioClip* clip, const std::string&) {
                          if (SoundEngine* mixer = GetEngine()) mixer->StopClip(clip);
                        });
}

void SoundManager::Stop(std::int32_t channel) {
  // The -1 of a failed play call can be passed in as it is and stops nothing.
  SoundEngine* mixer = channel >= 0 ? GetEngine() : nullptr;
  if (mixer) mixer->StopChannel(channel);
}

void SoundManager::StopAll() {
  SoundEngine* mixer = GetEngine();
  if (!mixer) return;
  // StopAllExcept spares the music mask, so the music channel has to be stopped by itself.
  mixer->StopChannel(0);
  mixer->StopAllExcept(AUDIO_BGM_MUSK);
}

std::int32_t SoundManager::FadeInSoundFx(std::int32_t soundId, bool loop, float seconds) {
  if (!IsSoundOn()) return -1;
  const kelvo::SoundDefine* row = nullptr;
  engine::AudioClip* clip = RowClip(soundId, row);
  // The mixer is asked for only when there is a clip, so a failed load and an absent mixer both
  // give -1.
  SoundEngine* mixer = clip ? GetEngine() : nullptr;
  return mixer ? mixer->PlayClip(clip, loop, seconds) : -1;
}

void SoundManager::FadeOutSound(std::int32_t, float) {}

std::int32_t SoundManager::FadeInSound(SoundEnum, bool, float) { return 0; }

}  // namespace KT::Sound
