/*
 * Passes a clip event on to the linked target's fireworks and then plays the sound; without a
 * linked target neither happens, so the sound is not heard on its own.
 */
#include "game/targets/FXAnimationEvent.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/loading/SoundEnum.h"
#include "game/loading/SoundManager.h"
#include "game/targets/TargetExplodEffect.h"

BOLTMERE_REGISTER_COMPONENT(FXAnimationEvent, "FXAnimationEvent")

void FXAnimationEvent::PlayFx() {
  TargetExplodEffect* human = wemonExplodEffect.Get();
  if (!human) return;
  human->PlayFireworksEffects();
  KT::Sound::SoundManager::Instance().Play(std::string(KT::Sound::SoundEnumName(KT::Sound::SoundEnum::SE_LIPAO)),
                                           KT::Sound::MuteType::SoundEff, false, 1.0f);
}
