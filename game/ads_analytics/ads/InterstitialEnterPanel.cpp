/*
 * Builds the notice from a template and runs it: the text is set, the node shown, and one delayed
 * call fires the continuation and hides the node. A missing text, animation or node reference
 * skips only its own step.
 */
#include "game/ads_analytics/ads/InterstitialEnterPanel.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Object.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "game/core/Startup/Global.h"
#include "game/core/kelvo/Game.h"

BOLTMERE_REGISTER_COMPONENT(InterstitialEnterPanel, "InterstitialEnterPanel")

std::string InterstitialEnterPanel::TipText() {
  return Global::isCnVersion ? "即将插播广告，5秒后可跳过" : "Viewing advertisement，you can skip it 5 seconds later";
}

InterstitialEnterPanel* InterstitialEnterPanel::Create() {
  engine::GameObject* copy = engine::Instantiate(std::string_view(TEMPLATE_PATH));
  auto* panel = copy ? copy->GetComponent<InterstitialEnterPanel>() : nullptr;
  if (!panel) {
    engine::Log::Error(std::string("InterstitialEnterPanel: the template \"") + TEMPLATE_PATH +
                       "\" is missing or has no panel; no notice shown");
    // The copy already exists at this point, so one without the panel is destroyed before null is
    // returned.
    if (copy) engine::Object::Destroy(copy);
    return nullptr;
  }
  if (panel->node) panel->node->SetActive(false);
  engine::Object::DontDestroyOnLoad(copy);
  return panel;
}

void InterstitialEnterPanel::OnInterstitialEnter(engine::Action<> callBack) {
  if (tipWords) tipWords->SetText(TipText());
  const engine::AnimationState* clip = mAnimation ? mAnimation->GetState(CLIP_NAME) : nullptr;
  // Without the animation or its clip the delay is 0, and callBack is still scheduled.
  const float delay = clip ? clip->GetLength() : 0.0f;
  if (node) node->SetActive(true);
  auto finish = [this, callBack] {
    // callBack runs first, so the notice is still up while the continuation starts.
    if (callBack) callBack();
    if (node) node->SetActive(false);
  };
  kelvo::Game::DelayedCall(engine::Action<>(this, finish), delay);
}
