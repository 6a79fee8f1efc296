#pragma once
// An error box; its close button is wired on the first frame to `shutdown`, which does nothing
// (the box stays until its owner removes it).
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

class ErrorView : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("btn_close", btn_close);
  }
  void Start() override;
  void shutdown() {}

  engine::Ref<engine::Button> btn_close;
};
