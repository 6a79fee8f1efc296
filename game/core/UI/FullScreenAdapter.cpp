/*
 * Moves a rect's top and bottom edges once, on Awake, when the safe area is shorter than the
 * screen.
 */
#include "game/core/UI/FullScreenAdapter.h"

#include "engine/Input/Screen.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(FullScreenAdapter, "FullScreenAdapter")

void FullScreenAdapter::Awake() {
  trans = dynamic_cast<engine::RectTransform*>(GetTransform());
  if (!trans) return;
  OnChange();
}

void FullScreenAdapter::OnChange() {
  engine::RectTransform* rect = trans.Get();
  if (!rect) return;
  // A safe area of 2202 on a 2340 screen goes on; equal heights leave the rect's offsets as they
  // were.
  if (engine::Screen::GetSafeArea().height >= static_cast<float>(engine::Screen::GetHeight())) return;
  rect->SetOffsetMax({rect->GetOffsetMax().x, topOffset});
  rect->SetOffsetMin({rect->GetOffsetMin().x, bottomOffset});
}
