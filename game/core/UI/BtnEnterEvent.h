#pragma once
// Relays the enter button's binding (a button or animation event in the template) to the
// level flow's enter controller.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/core/UI/GameEnterCtrl.h"

class BtnEnterEvent : public engine::Component {
 public:
  engine::Ref<GameEnterCtrl> gameEnterCtrl;

  template <class V>
  void Visit(V& v) {
    v("gameEnterCtrl", gameEnterCtrl);
  }

  void OnBtnEnter();
};
