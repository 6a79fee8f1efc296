/*
 * Connects two UI buttons and the UI's drag events to the shared pager. Awake records the
 * content's starting position, which ResetPosition restores, and Start hooks the buttons, which
 * turn a page only in range and at rest.
 */
#include "game/scrolllist/areas/ScrollViewListener.h"

#include "engine/Core/Action.h"
#include "engine/Reflect/ComponentFactory.h"

void ScrollViewListener::Awake() {
  CurIndex = 0;
  if (engine::RectTransform* c = content.Get()) originalPos = c->GetLocalPosition();
}

void ScrollViewListener::Start() {
  if (engine::Button* left = btn_left.Get())
    left->onClick.AddListener(engine::Action<>(this, &ScrollViewListener::OnLeft));
  if (engine::Button* right = btn_right.Get())
    right->onClick.AddListener(engine::Action<>(this, &ScrollViewListener::OnRight));
}

void ScrollViewListener::OnLeft() {
  // canMove is tested here because OnClickToJump would start a second turn from a position between
  // pages.
  if (CurIndex > 0 && canMove) OnClickToJump(CurIndex - 1);
}

void ScrollViewListener::OnRight() {
  if (CurIndex < MaxIndex && canMove) OnClickToJump(CurIndex + 1);
}

void ScrollViewListener::SetCurIndex(int index) {
  CurIndex = index;
  if (engine::RectTransform* c = content.Get()) {
    glm::vec3 p = c->GetLocalPosition();
    // The shift is relative: with pages 300 wide, index 2 moves x from 0 to -600, and a second
    // call to -1200. Start from page 0's position.
    p.x -= SingleItemWidth * static_cast<float>(index);
    c->SetLocalPosition(p);
  }
}

void ScrollViewListener::ResetPosition() {
  if (engine::RectTransform* c = content.Get()) c->SetLocalPosition(originalPos);
}

BOLTMERE_REGISTER_COMPONENT_BASE(ScrollViewListener, "ScrollViewListener", CarouselPager)
