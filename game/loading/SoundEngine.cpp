/*
 * Mixes eight audio sources added to one object, each with its own linear volume fade. The play
 * methods pick a channel by mask, and Start gives it the clip and sets its volume or fade. Update
 * then works out the volume of each playing channel from the four fade arrays, which share the
 * channel's index. The stop methods that find something to stop end in StopAndLog, as does a fade
 * that reaches silence. OnAwake must have created the sources first; until then GetSource gives
 * null and calls on a channel do nothing.
 */
#include "game/loading/SoundEngine.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(KT::Sound::SoundEngine, "KT::Sound::SoundEngine")

namespace KT::Sound {

void SoundEngine::OnAwake() {
  engine::GameObject* host = GetGameObject();
  for (std::int32_t i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
    auto* source = host->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;  // channels start only when asked
    sources[static_cast<std::size_t>(i)] = source;
  }
  // The host may itself carry the tag, and an object cannot be its own parent.
  if (auto* global = engine::GameObject::FindWithTag("Global"); global && global != host)
    GetTransform()->SetParent(global->GetTransform(), false);
  FindCamera();
  if (engine::Transform* c = cam.Get()) GetTransform()->SetPosition(c->GetPosition());
  // Old and new volume are both 1, so Update gets 1 for an untouched channel whatever its position
  // in the fade.
  oldVolume.fill(1.0f);
  newVolume.fill(1.0f);
  transitionStart.fill(0.0f);
  transitionTime.fill(0.00001f);
  engine::SceneManager::AddSceneLoaded(
      engine::SceneManager::SceneLoadedHandler(this, &SoundEngine::OnSceneLoaded));
}

void SoundEngine::OnDestroy() {
  // Built from the same object and method as in OnAwake, so that it matches the handler added
  // there. Left registered, the handler would point at a destroyed component after the next scene
  // load.
  engine::SceneManager::RemoveSceneLoaded(
      engine::SceneManager::SceneLoadedHandler(this, &SoundEngine::OnSceneLoaded));
}

void SoundEngine::OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) { FindCamera(); }

void SoundEngine::FindCamera() {
  // Without a tagged camera the earlier reference stays as it is.
  if (auto* camera = engine::GameObject::FindWithTag("MainCamera")) cam = camera->GetTransform();
}

engine::AudioSource* SoundEngine::GetSource(std::int32_t channel) const {
  return InRange(channel) ? sources[static_cast<std::size_t>(channel)].Get() : nullptr;
}

void SoundEngine::Update() {
  const float now = engine::Time::GetTime();
  for (std::int32_t i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
    engine::AudioSource* source = GetSource(i);
    // Idle channels are skipped, but their fade is measured from its start time, so it does not
    // pause: a channel started again later picks up at the position the clock has reached.
    if (!source || !source->isPlaying()) continue;
    const auto c = static_cast<std::size_t>(i);
    // A fade of no length has already arrived.
    const float t =
        transitionTime[c] > 0.0f ? std::min(1.0f, (now - transitionStart[c]) / transitionTime[c]) : 1.0f;
    // Fading from 1 to 0 over 2 s from time 10, t is 0.25 at 10.5 and the volume 0.75; at 12 and
    // later t stays 1 and the volume is 0.
    const float volume = oldVolume[c] + (newVolume[c] - oldVolume[c]) * t;
    source->SetVolume(volume);
    // Both tests are needed. A fade in from silence also begins at volume 0, but its target is
    // above 0, so it must keep playing.
    if (newVolume[c] <= 0.0f && volume <= 0.0f) StopAndLog(i);
  }
}

void SoundEngine::SetVolume(std::int32_t channel, float volume) {
  engine::AudioSource* source = GetSource(channel);
  if (!source) return;
  const auto c = static_cast<std::size_t>(channel);
  // With start and target equal, Update's formula gives this volume at every t, so the old fade's
  // start time and length can stay.
  oldVolume[c] = newVolume[c] = volume;
  source->SetVolume(volume);
}

void SoundEngine::SetVolume(std::int32_t channel, float volume, float seconds) {
  if (seconds <= 0.0f) return SetVolume(channel, volume);
  engine::AudioSource* source = GetSource(channel);
  if (!source) return;
  const auto c = static_cast<std::size_t>(channel);
  // Starts from the volume the source has now, not from the last target, so a fade that interrupts
  // another does not jump. A fade from 1 to 0 cut short at 0.4 goes on from 0.4.
  oldVolume[c] = source->GetVolume();
  newVolume[c] = volume;
  transitionStart[c] = engine::Time::GetTime();
  transitionTime[c] = seconds;
}

void SoundEngine::SetVolume(const engine::AudioClip* clip, float volume) {
  // The clip test matters for null: without it a null argument would match every channel that
  // holds no clip.
  for (std::int32_t i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
    if (engine::AudioSource* s = GetSource(i); s && clip && s->GetClip() == clip) SetVolume(i, volume);
}

void SoundEngine::SetVolume(const engine::AudioClip* clip, float volume, float seconds) {
  for (std::int32_t i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
    if (engine::AudioSource* s = GetSource(i); s && clip && s->GetClip() == clip)
      SetVolume(i, volume, seconds);
}

std::int32_t SoundEngine::FirstFree(std::int32_t mask) const {
  // With mask 6 only channels 1 and 2 are tried, and channel 2 only when 1 is playing or has no
  // source.
  for (std::int32_t i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
    if (engine::AudioSource* s = GetSource(i); s && InMask(mask, i) && !s->isPlaying()) return i;
  return -1;
}

std::int32_t SoundEngine::Start(std::int32_t channel, engine::AudioClip* clip, bool loop, float volume,
                                float seconds) {
  engine::AudioSource* source = GetSource(channel);
  // FirstFree's -1 arrives here as well: GetSource turns it into null, and the caller gets -1
  // back.
  if (!source || !clip) return -1;
  source->SetClip(clip);
  source->loop = loop;
  source->Play();  // from the start, also when the channel already held this clip
  // The target has to be set for each new sound. A channel silenced by a fade out still has target
  // 0, and the next Update would stop the new clip at once. A clip started at volume 0 ends that
  // way too.
  SetVolume(channel, volume, seconds);
  engine::Log::Info("Sound " + Describe(GetChannelState(channel)));
  return channel;
}

std::int32_t SoundEngine::PlayClip(engine::AudioClip* clip, bool loop) {
  return PlayClip(clip, kAllChannels, loop, 1.0f);
}

std::int32_t SoundEngine::PlayClip(engine::AudioClip* clip, bool loop, float seconds) {
  return clip ? Start(FirstFree(kAllChannels), clip, loop, 1.0f, seconds) : -1;
}

std::int32_t SoundEngine::PlayClip(engine::AudioClip* clip, std::int32_t mask, bool loop, float volume) {
  return clip ? Start(FirstFree(mask), clip, loop, volume, 0.0f) : -1;
}

std::int32_t SoundEngine::PlayClipForce(engine::AudioClip* clip, std::int32_t mask, bool loop, float volume) {
  // The channel is not asked whether it plays. Bits above 7 are not looked at, so mask 256 counts
  // as empty and gives -1.
  for (std::int32_t i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
    if (InMask(mask, i)) return Start(i, clip, loop, volume, 0.0f);
  return -1;
}

bool SoundEngine::IsPlaying(std::string_view clipName, std::int32_t mask) const {
  for (std::int32_t i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
    engine::AudioSource* s = GetSource(i);
    if (!InMask(mask, i) || !s || !s->GetClip() || s->GetClip()->GetName() != clipName) continue;
    return s->isPlaying();
  }
  return false;
}

void SoundEngine::StopAndLog(std::int32_t channel) {
  engine::AudioSource* s = GetSource(channel);
  if (!s) return;
  // Read before Stop, which would clear it. Channels that were already idle are not logged, so
  // StopAllExcept writes a line only for sounds it really ended.
  const bool wasPlaying = s->isPlaying();
  s->Stop();
  if (wasPlaying) engine::Log::Info("Sound " + Describe(GetChannelState(channel)));
}

void SoundEngine::StopClip(const engine::AudioClip* clip) {
  for (std::int32_t i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
    if (engine::AudioSource* s = GetSource(i); s && clip && s->GetClip() == clip && s->isPlaying())
      StopAndLog(i);
}

void SoundEngine::Stop(std::string_view clipName) {
  for (std::int32_t i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i) {
    engine::AudioSource* s = GetSource(i);
    if (s && s->GetClip() && s->GetClip()->GetName() == clipName && s->isPlaying()) StopAndLog(i);
  }
}

void SoundEngine::StopChannel(std::int32_t channel) {
  if (InRange(channel)) StopAndLog(channel);
}

void SoundEngine::StopAllExcept(std::int32_t mask) {
  // Mask 1 spares channel 0 and stops channels 1 to 7.
  for (std::int32_t i = 0; i < AUDIO_SOURCE_MAX_COUNT; ++i)
    if (!InMask(mask, i)) StopAndLog(i);
}

SoundEngine::ChannelState SoundEngine::GetChannelState(std::int32_t channel) const {
  ChannelState state;
  state.channel = channel;
  const engine::AudioSource* s = GetSource(channel);
  if (!s) return state;
  if (const engine::AudioClip* clip = s->GetClip()) state.clip = clip->GetName();
  state.playing = s->isPlaying();
  state.loop = s->loop;
  state.volume = s->GetVolume();
  state.time = s->GetTime();
  return state;
}

std::string SoundEngine::Describe(const ChannelState& state) {
  std::ostringstream line;
  // The fixed format and two decimals hold for the time as well, so half a second prints as 0.50.
  line << "channel " << state.channel << ": " << (state.clip.empty() ? "(no clip)" : state.clip)
       << (state.playing ? " playing" : " stopped") << (state.loop ? " loop" : "") << std::fixed
       << std::setprecision(2) << " volume " << state.volume << " at " << state.time << " s";
  return line.str();
}

}  // namespace KT::Sound
