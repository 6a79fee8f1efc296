#pragma once
// STAND-IN, until the guide lands: the guide panel component of "UnPack/Guide", which the
// battle view instantiates and keeps.
#include "engine/Core/Component.h"

class UIGuidePanel : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
};
