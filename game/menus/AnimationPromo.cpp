/*
 * Forwards animation events, each to its own target: a child's animation, the animation manager,
 * the sound manager or the UI controller. The methods are registered by name in Visit, so a clip's
 * events can reach them.
 */
#include "game/menus/AnimationPromo.h"

#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/AnimationManager.h"
#include "game/core/OrrinUtils.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(AnimationPromo, "AnimationPromo")

void AnimationPromo::AnimationPlay(std::string clipName) {
  engine::Transform* child = OrrinUtils::FindChild(GetTransform(), ObjectName);
  auto* anim = child ? child->GetGameObject()->GetComponent<engine::Animation>() : nullptr;
  // A missing child, animation or clip makes the event do nothing.
  if (anim && anim->GetState(clipName)) anim->Play(clipName);
}

void AnimationPromo::AnimationPlay2(std::string clipName) {
  AnimationManager::Instance().SenAnimationPlayMessage(clipName);
}

void AnimationPromo::PlayAudioClip(std::string clipName) {
  KT::Sound::SoundManager::Instance().Play(clipName, KT::Sound::MuteType::SoundEff, false, 1.0f);
}

void AnimationPromo::StopAudioClip(std::string clipName) {
  KT::Sound::SoundManager::Instance().StopClip(clipName, KT::Sound::MuteType::SoundEff);
}

void AnimationPromo::AnimationEventInt(int value) {
  // Stored before the message goes out, because the message carries no value and a receiver has to
  // read it from here.
  GlobalDataSource::Instance().animationEventIntParameter = value;
  if (auto* ui = Vanto::UIBaseController::Instance())
    ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::AnimationEventProgress);
}
