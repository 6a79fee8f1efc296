#pragma once
// Small builders for UI tests: an overlay canvas scaled from 1280 x 720 onto the default
// 1920 x 1080 screen (1.5 pixels per canvas unit), and rect children under it.
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "support/TestWorld.h"

namespace uitest {

inline engine::Canvas* MakeCanvas(testsupport::TestWorld& w, const std::string& name = "Canvas", int order = 0) {
  engine::GameObject* go = w.Create(name);
  go->AddComponent<engine::RectTransform>();
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = order;
  return canvas;
}

inline engine::RectTransform* MakeRect(testsupport::TestWorld& w, engine::Component* parent, const std::string& name,
                                       glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 pos,
                                       glm::vec2 size) {
  engine::GameObject* go = w.Create(name);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetParent(parent->GetTransform(), false);
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// A centred rect with an image (a ray-cast target).
inline engine::Image* MakeImage(testsupport::TestWorld& w, engine::Component* parent, const std::string& name,
                                glm::vec2 pos, glm::vec2 size) {
  auto* rt = MakeRect(w, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  return rt->GetGameObject()->AddComponent<engine::Image>();
}

}  // namespace uitest
