#pragma once
// A simple guide popup: PlayAni (from an event of its object) plays "GuideStart", then grows the
// close button in 0.2 s and plays "GuideAnimation"; the close button destroys the popup.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

class NewGuidance : public engine::Component {
 public:
  static constexpr float CLOSE_GROW_SECONDS = 0.2f;

  template <class V>
  void Visit(V& v) {
    v("btnClose", btnClose);
    v.Method("PlayAni", &NewGuidance::PlayAni);
  }
  void Start() override;
  void PlayAni();
  void Close();

  engine::Ref<engine::Button> btnClose;

 private:
  void ShowClose();
};
