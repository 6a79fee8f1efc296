#pragma once
// Scene component that shows an interstitial on demand (from a scene's button or message),
// under the same rule as the forced ads: only past the no-ad levels and with an ad ready.
#include "engine/Core/Component.h"

class Game : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v.Method("OnPlayInterstitialAd", &Game::OnPlayInterstitialAd);
  }

  void OnPlayInterstitialAd();
};
