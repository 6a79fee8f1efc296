#pragma once
// A button whose rectangle, when enabled, takes the preferred width of its text (the height
// stays), so its underline fits the words.
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

class UnderlineButton : public engine::Button {
 public:
  template <class V>
  void Visit(V& v) {
    engine::Button::Visit(v);
    v("m_contentText", m_contentText);
  }
  void OnEnable() override;

  engine::Ref<engine::Text> m_contentText;

 private:
  engine::Ref<engine::RectTransform> rect_;
};
