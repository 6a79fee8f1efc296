#pragma once
// Switches the font every text widget made from now on starts with (the UI's default font for
// the run) to `font`, when created.
#include <string>

#include "engine/Core/Component.h"

class TextFontChange : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("font", font);
  }
  void Awake() override;

  std::string font;
};
