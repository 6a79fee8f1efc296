#pragma once
// Sounds of filling and reloading, called by name from the arm model's animation clips.
// Lives on the arm model.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class ArmController;

class OnFillAfterEvent : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("armContrl", armContrl);
    v.Method("PlayFillSound", &OnFillAfterEvent::PlayFillSound);
    v.Method("PlayGunOpenSound", &OnFillAfterEvent::PlayGunOpenSound);
    v.Method("PlayGunCloseSound", &OnFillAfterEvent::PlayGunCloseSound);
    v.Method("PlayReloadSound", &OnFillAfterEvent::PlayReloadSound);
    v.Method("OnFillComplete", &OnFillAfterEvent::OnFillComplete);
  }
  void PlayFillSound();
  void PlayGunOpenSound();
  void PlayGunCloseSound();
  void PlayReloadSound();
  void OnFillComplete() {}

  engine::Ref<ArmController> armContrl;
};
