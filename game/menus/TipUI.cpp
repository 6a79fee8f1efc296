/*
 * Moves and fades a toast strip, then gives it back to the pool. The constructor looks up the
 * image and text, and OnEnter sets the first pose and starts Rise, which applies a new pose each
 * frame.
 */
#include "game/menus/TipUI.h"

#include <glm/common.hpp>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "game/core/Vanto/ObjectPool.h"
#include "game/core/kelvo/Game.h"

TipUI::TipUI(engine::GameObject* root) : p_root(root) {
  if (!root) return;
  s_tipImage = root->GetComponent<engine::Image>();
  if (engine::Transform* child = root->GetTransform()->Find("Text"))
    s_tipContent = child->GetGameObject()->GetComponent<engine::Text>();
}

void TipUI::SetContent(const std::string& value) {
  engine::Text* text = s_tipContent.Get();
  if (text && text->GetText() != value) text->SetText(value);
}

void TipUI::OnEnter() {
  if (!p_root) return;
  s_progress = 0.0f;
  ApplyProgress(0.0f);
  // Rise works on a copy taken here, so positions changed on this tip afterwards do not reach the
  // running rise.
  if (kelvo::Game* host = kelvo::Game::instance()) host->StartCoroutine(Rise(*this));
}

void TipUI::SetAlpha(engine::Graphic* graphic, float alpha) {
  if (graphic) graphic->color.a = alpha;
}

void TipUI::ApplyProgress(float progress) {
  engine::GameObject* root = p_root.Get();
  if (!root) return;
  // The image sits on the root, so the strip moves with it.
  root->GetTransform()->SetLocalPosition(glm::mix(s_startPos, s_endPos, progress));
  SetAlpha(s_tipImage.Get(), 1.0f - progress);
  SetAlpha(s_tipContent.Get(), 1.0f - progress);
}

engine::Routine TipUI::Rise(TipUI tip) {
  while (tip.s_progress < s_useTime) {
    if (!tip.p_root) co_return;  // the strip was destroyed (a scene change cleared the pool)
    // Elapsed seconds become a fraction here. The frame that reaches s_useTime ends the loop, so
    // no pose is applied for exactly 1.
    tip.ApplyProgress(tip.s_progress / s_useTime);
    co_await engine::EndOfFrame{};
    tip.s_progress += engine::Time::GetDeltaTime();
  }
  // Looked up again because the strip may have been destroyed during the last wait.
  engine::GameObject* root = tip.p_root.Get();
  if (!root) co_return;
  if (Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance())
    pool->Push(root);
  else
    root->SetActive(false);
}
