#pragma once
// STAND-IN, until the UI widgets land: the model turntable with only the switch the ad-reward
// carousel sets. It does not turn anything; the widgets' own TouchHelp replaces this file.
#include "engine/Core/Component.h"

class TouchHelp : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("canRotate", canRotate);
  }
  bool canRotate = true;
};
