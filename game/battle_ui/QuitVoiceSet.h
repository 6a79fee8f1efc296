#pragma once
// The quit dialog's music and sound-effect switches: each button flips one mute flag through
// the function it is given and shows the muted mark (child 1 of its image) exactly when that
// flag is set in the answer. A component on the dialog.
#include <cstdint>
#include <functional>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Sprite.h"
#include "game/data/MuteType.h"

class QuitVoiceSet : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("bgm", bgm);
    v("soundeff", soundeff);
    v("btnBgm", btnBgm);
    v("btnSoundeff", btnSoundeff);
    v("bgmOn", bgmOn);
    v("bgmOff", bgmOff);
    v("soundOn", soundOn);
    v("soundOff", soundOff);
  }

  void Start() override;
  void BgmSwitch();
  void SoundSwitch();
  // Shows the marks of `mute`.
  void Init(KT::Sound::MuteType mute);

  engine::Ref<engine::GameObject> bgm, soundeff;
  engine::Ref<engine::Button> btnBgm, btnSoundeff;
  engine::Ref<engine::Sprite> bgmOn, bgmOff, soundOn, soundOff;
  // Flip one flag and answer the new flags; unset counts as nothing muted.
  std::function<std::int16_t()> SwitchBGM, SwitchSound;

 private:
  static void ShowMark(engine::GameObject* image, bool muted);
};
