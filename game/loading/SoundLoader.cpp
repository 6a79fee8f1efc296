/*
 * Both ways of loading ask Find first, go to the resources only when it has no answer, and hand
 * the result to Store. They share one map, so a name that Load recorded as missing also ends a
 * cached asynchronous load without a request.
 */
#include "game/loading/SoundLoader.h"

#include <memory>
#include <utility>

#include "engine/Resources/ResourceRequest.h"
#include "engine/Resources/Resources.h"
#include "game/core/CoroutineProvider.h"

namespace KT::Sound {

std::string SoundLoader::PathOf(const std::string& name) {
  std::string path = SoundFolder;
  path += '/';
  path += name;
  return path;
}

bool SoundLoader::Find(const std::string& name, Loader::ResCacheMode mode, engine::AudioClip*& clip) const {
  if (!Loader::HasCacheBit(mode, Loader::ResCacheMode::Cache)) return false;
  auto it = container.find(name);
  if (it == container.end()) return false;
  // True with a null clip means the name is known to be missing, so callers must test the clip
  // too.
  clip = it->second.clip.Get();
  // A clip freed since it was stored is loaded again.
  return clip || it->second.missing;
}

void SoundLoader::Store(const std::string& name, Loader::ResCacheMode mode, engine::AudioClip* clip) {
  if (Loader::HasCacheBit(mode, Loader::ResCacheMode::Cache)) container[name] = Entry{clip, clip == nullptr};
}

engine::AudioClip* SoundLoader::Load(const std::string& name, Loader::ResCacheMode mode) {
  engine::AudioClip* clip = nullptr;
  if (Find(name, mode, clip)) return clip;
  clip = engine::Resources::Load<engine::AudioClip>(PathOf(name));
  Store(name, mode, clip);
  return clip;
}

void SoundLoader::LoadAsync(const std::string& name, Loader::ResCacheMode mode, Done done, Missing missing) {
  // Without a host neither callback runs.
  if (CoroutineProvider* host = CoroutineProvider::Instance())
    host->StartCoroutine(LoadRoutine(name, mode, std::move(done), std::move(missing)));
}

// The parameters are taken by value because the routine outlives the call, and references would
// dangle after the wait.
engine::Routine SoundLoader::LoadRoutine(std::string name, Loader::ResCacheMode mode, Done done,
                                         Missing missing) {
  const std::string path = PathOf(name);
  engine::AudioClip* clip = nullptr;
  if (!Find(name, mode, clip)) {
    std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync<engine::AudioClip>(path);
    co_await request;
    clip = request->GetAsset<engine::AudioClip>();
    // Only a clip that was found is stored here; after a miss the next call asks the resources
    // again.
    if (clip) Store(name, mode, clip);
  }
  if (!clip) {
    if (missing) missing(path);
    co_return;
  }
  if (done) done(clip, path);
}

}  // namespace KT::Sound
