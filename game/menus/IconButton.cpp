/*
 * Keeps three independent display states of an icon button and puts them on its images. Each
 * setter stores a changed value and calls the matching Apply method. Start applies all three, so
 * values loaded from the template show even if no setter was called.
 */
#include "game/menus/IconButton.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(IconButton, "IconButton")

namespace {
void Show(engine::Image* image, bool on) {
  if (image) image->GetGameObject()->SetActive(on);
}
void Paint(engine::Image* image, const engine::Color& color) {
  if (image) image->color = color;
}
}  // namespace

void IconButton::Start() {
  ApplySelect();
  ApplyNormalState();
  ApplyArrow();
}

void IconButton::isSelect(bool value) {
  if (value == m_isSelect) return;
  m_isSelect = value;
  ApplySelect();
}

void IconButton::isNormalState(bool value) {
  if (value == m_isNormalState) return;
  m_isNormalState = value;
  ApplyNormalState();
}

void IconButton::isNeedArrow(bool value) {
  if (value == m_isNeedArrow) return;
  m_isNeedArrow = value;
  ApplyArrow();
}

void IconButton::ApplySelect() {
  const engine::Color& c = m_isSelect ? m_selectColor : m_normalColor;
  Paint(m_Image01.Get(), c);
  Paint(m_Image02.Get(), c);
  Paint(m_Arrow.Get(), c);
}

void IconButton::ApplyNormalState() {
  // The two images get opposite states, so one picture replaces the other.
  Show(m_Image01.Get(), m_isNormalState);
  Show(m_Image02.Get(), !m_isNormalState);
}

void IconButton::ApplyArrow() { Show(m_Arrow.Get(), m_isNeedArrow); }
