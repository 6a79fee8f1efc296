#pragma once
// Named sound sources placed in a scene: on its first frame it gathers the active audio
// sources on its object and below it under their objects' names, and plays them by name
// while sound effects are on. The last one created is the instance.
#include <map>
#include <string>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/core/RunState.h"

class SoundController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> bgm;  // set in the scene; nothing plays it
  std::map<std::string, engine::Ref<engine::AudioSource>> sounds;

  template <class V>
  void Visit(V& v) {
    v("bgm", bgm);
  }

  static SoundController* instance() { return _instance().Get(); }

  void Awake() override;
  void Start() override;

  void Play(const std::string& name);
  // A source that is already playing is left alone; a delay > 0 starts it later.
  void Play(const std::string& name, float delay);
  void Stop(const std::string& name);
  // Sound effects are on: the data core's saved flags (none before the data core exists)
  // do not mute them.
  static bool IsSoundOn();

 private:
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    engine::Ref<SoundController> _instance{};
  };
  static engine::Ref<SoundController>& _instance() { return RunState::Get<RunValues>()._instance; }
};
