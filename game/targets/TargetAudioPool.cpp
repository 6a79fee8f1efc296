/*
 * Fills and reads a target's sound clips per status. load splits one list text into plain clips,
 * kept in the inherited m_FxSampe, and clips keyed by a number, kept in m_Audios. The indexed
 * lookup tries m_Audios first and falls back to a random plain clip.
 */
#include "game/targets/TargetAudioPool.h"

#include "engine/Core/Random.h"

void TargetAudioPool::load(TargetManager*, TargetEffStatus status, const std::string& listText) {
  if (KT::Data::CommonDefines::IsEmptyString(listText)) return;
  Slots plain;
  std::map<std::int32_t, engine::Ref<engine::AudioClip>> indexed;
  for (const std::string& entry : targettext::Split(listText, ',')) {
    if (KT::Data::CommonDefines::IsEmptyString(entry)) continue;
    const std::vector<std::string> pieces = targettext::Split(entry, '@');
    // "shot,hit@2" gives shot as a plain clip and hit under 2. "hit@0" also becomes the plain clip
    // hit, while an entry with two @ signs keeps its whole text as the name.
    const std::string& name = pieces.size() == 2 ? pieces[0] : entry;
    const std::int32_t index = pieces.size() == 2 ? targettext::ParseInt(pieces[1]).value_or(0) : 0;
    engine::Ref<engine::AudioClip> clip(targetassets::Load<engine::AudioClip>("Sound/" + name));
    if (index != 0)
      indexed[index] = clip;
    else
      plain.push_back(clip);
  }
  // Both tables are replaced together, so no keyed clip of an earlier list survives a new one.
  m_FxSampe[status] = std::move(plain);
  m_Audios[status] = std::move(indexed);
}

void TargetAudioPool::clearAll() {
  TargetEffectObject::clearAll();
  m_Audios.clear();
}

engine::AudioClip* TargetAudioPool::getTargetEffect(TargetEffStatus status, std::int32_t index) const {
  auto it = m_Audios.find(status);
  if (it != m_Audios.end()) {
    auto clip = it->second.find(index);
    // A keyed entry whose clip is missing returns null here, without the random fallback.
    if (clip != it->second.end()) return clip->second.Get();
  }
  return getRandomTargetEffect(status);
}

engine::AudioClip* TargetAudioPool::getRandomTargetEffect(TargetEffStatus status) const {
  const Slots* plain = getTargetEffect(status);
  if (!plain || plain->empty()) return nullptr;
  return (*plain)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(plain->size())))].Get();
}
