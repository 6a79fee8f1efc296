#pragma once
// LEAST FORM, until the tip pop-up's own panel code lands: the tip component holds its text
// and, on Enter, shows it in the child "Content". Its timing, animation and return to the
// pool come with the full component.
#include <string>

#include "engine/Core/Component.h"

class TipUI : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("content", content_);
  }
  void SetContent(const std::string& text) { content_ = text; }
  const std::string& GetContent() const { return content_; }
  void Enter();

 private:
  std::string content_;
};
