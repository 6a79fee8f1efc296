#pragma once
// The notice shown before an interstitial: a tip text and a short clip, after which the
// caller's continuation runs and the notice hides again. Made once from its template and kept
// across scene loads by whoever opens it (Create).
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Text.h"

class InterstitialEnterPanel : public engine::Component {
 public:
  static constexpr const char* TEMPLATE_PATH = "UnPack/InterstitialEnterTip";
  static constexpr const char* CLIP_NAME = "InterstitialAdAni";

  template <class V>
  void Visit(V& v) {
    v("mAnimation", mAnimation);
    v("tipWords", tipWords);
    v("node", node);
  }

  // The notice made from its template as a root kept across scene loads, its node hidden;
  // null, with an error logged, when the template is missing or carries no panel.
  static InterstitialEnterPanel* Create();

  // The tip text for this edition.
  static std::string TipText();

  // Shows the notice; after the length of its clip (game seconds) calls callBack, when given,
  // and hides the notice.
  void OnInterstitialEnter(engine::Action<> callBack = nullptr);

  engine::Ref<engine::Animation> mAnimation;
  engine::Ref<engine::Text> tipWords;
  engine::Ref<engine::GameObject> node;
};
