/*
 * Lets a button press flip a flag through the owner's function and redraws the muted mark from the
 * flags it returns. No mute state is kept here, so Init has to be given the current flags for the
 * marks to be right before the first press.
 */
#include "game/battle_ui/QuitVoiceSet.h"

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/shooting/HudLookups.h"
#include "game/data/MuteType.h"

BOLTMERE_REGISTER_COMPONENT(QuitVoiceSet, "QuitVoiceSet")

using KT::Sound::MuteType;

void QuitVoiceSet::Start() {
  if (engine::Button* b = btnBgm.Get())
    b->onClick.AddListener(engine::Action<>(this, &QuitVoiceSet::BgmSwitch));
  if (engine::Button* b = btnSoundeff.Get())
    b->onClick.AddListener(engine::Action<>(this, &QuitVoiceSet::SoundSwitch));
}

void QuitVoiceSet::ShowMark(engine::GameObject* image, bool muted) {
  engine::Transform* t = image ? image->GetTransform() : nullptr;
  // The mark is the second child, so an image with fewer than two children is left alone.
  if (t && t->GetChildCount() > 1) hud::SetActive(t->GetChild(1)->GetGameObject(), muted);
}

void QuitVoiceSet::BgmSwitch() {
  const std::int16_t flags = SwitchBGM ? SwitchBGM() : 0;
  ShowMark(bgm.Get(), KT::Sound::MuteTypeCls::check(flags, MuteType::BG));
}

void QuitVoiceSet::SoundSwitch() {
  const std::int16_t flags = SwitchSound ? SwitchSound() : 0;
  ShowMark(soundeff.Get(), KT::Sound::MuteTypeCls::check(flags, MuteType::SoundEff));
}

// Draws both marks from the given flags without calling the switch functions, so nothing is
// flipped.
void QuitVoiceSet::Init(MuteType mute) {
  const auto bits = static_cast<std::int16_t>(mute);
  ShowMark(bgm.Get(), KT::Sound::MuteTypeCls::check(bits, MuteType::BG));
  ShowMark(soundeff.Get(), KT::Sound::MuteTypeCls::check(bits, MuteType::SoundEff));
}
