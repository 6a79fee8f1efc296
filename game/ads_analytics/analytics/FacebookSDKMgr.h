#pragma once
// Scene component that starts the social SDK when it is created (or activates the app when
// the SDK is already up) and freezes game time while the SDK hides the game, giving back the
// time scale the game had when it was hidden.
#include <optional>

#include "game/core/HiddenTimeScale.h"
#include "engine/Core/Component.h"

class FacebookSDKMgr : public engine::Component {
 public:
  void Awake() override;
  // The SDK's init-complete callback.
  void InitCallback();
  // The SDK's hide callback: false when it hides the game, true when it shows it again.
  void OnHideOrrin(bool isGameShown);

 private:
  HiddenTimeScale hiddenTimeScale_;
};
