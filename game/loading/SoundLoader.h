#pragma once
// Loads audio clips from the built-in resources under "Sound/", synchronously or in a
// routine, and keeps them by name when asked to cache (a missing clip is kept as missing
// too). A plain singleton for the run; main thread only.
#include <functional>
#include <map>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "game/core/Singleton.h"
#include "game/loading/ResCacheMode.h"

namespace KT::Sound {

class SoundLoader {
 public:
  using Done = std::function<void(engine::AudioClip* clip, const std::string& path)>;
  using Missing = std::function<void(const std::string& path)>;

  static constexpr const char* SoundFolder = "Sound";

  static SoundLoader& Instance() { return Singleton<SoundLoader>::Instance(); }
  virtual ~SoundLoader() = default;

  // "Sound/" + name; null when there is no such audio clip (an asset of another kind counts
  // as missing).
  virtual engine::AudioClip* Load(const std::string& name, Loader::ResCacheMode mode);
  // Runs on the loaders' routine host; done(clip, path) in a later frame, never for a
  // missing clip (missing(path) then, when given).
  virtual void LoadAsync(const std::string& name, Loader::ResCacheMode mode, Done done, Missing missing = {});

  static std::string PathOf(const std::string& name);

 private:
  // A stored clip; `missing` records a clip that was not there when it was cached.
  struct Entry {
    engine::Ref<engine::AudioClip> clip;
    bool missing = false;
  };
  // The stored clip when caching and stored (and not freed since); false otherwise.
  bool Find(const std::string& name, Loader::ResCacheMode mode, engine::AudioClip*& clip) const;
  void Store(const std::string& name, Loader::ResCacheMode mode, engine::AudioClip* clip);
  engine::Routine LoadRoutine(std::string name, Loader::ResCacheMode mode, Done done, Missing missing);

  std::map<std::string, Entry> container;
};

}  // namespace KT::Sound
