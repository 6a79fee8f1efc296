#pragma once
// An icon tab button of the weapon-for-ad panel: selected or not (colours of its two images and
// arrow), normal or not (which of the two images shows), and whether the arrow shows. A setter
// changes the widgets only when the value changes; the first frame applies all three.
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

class IconButton : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("m_Image01", m_Image01);
    v("m_Image02", m_Image02);
    v("m_Arrow", m_Arrow);
    v("m_normalColor", m_normalColor);
    v("m_selectColor", m_selectColor);
    v("m_isSelect", m_isSelect);
    v("m_isNormalState", m_isNormalState);
    v("m_isNeedArrow", m_isNeedArrow);
  }

  void Start() override;

  bool isSelect() const { return m_isSelect; }
  void isSelect(bool value);
  bool isNormalState() const { return m_isNormalState; }
  void isNormalState(bool value);
  bool isNeedArrow() const { return m_isNeedArrow; }
  void isNeedArrow(bool value);

  engine::Ref<engine::Image> m_Image01, m_Image02, m_Arrow;
  engine::Color m_normalColor = engine::Color::White();
  engine::Color m_selectColor = engine::Color::White();
  bool m_isSelect = false;
  bool m_isNormalState = true;
  bool m_isNeedArrow = false;

 private:
  void ApplySelect();
  void ApplyNormalState();
  void ApplyArrow();
};
