#pragma once
// The older battle pause panel component: its main button restarts game time, plays its
// leaving clip, parks the battle objects and, once the clip has played, leaves for the menu
// scene "Game". A component on the panel object.
#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

class PausePanelManager : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("btnMain", btnMain);
    v("btnReplay", btnReplay);
    v("btnClose", btnClose);
    v("mAnimation", mAnimation);
    v("goPoint", goPoint);
  }

  void Start() override;
  void OnClickBtnMain();
  // Seconds of the clip played.
  float OnResume();
  float OnPause();

  engine::Ref<engine::Button> btnMain, btnReplay, btnClose;
  engine::Ref<engine::Animation> mAnimation;
  engine::Ref<engine::GameObject> goPoint;
};
