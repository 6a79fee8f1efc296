/*
 * Runs the SDK start-up once per Awake: an SDK that is already up is only activated, otherwise
 * Init is given two members of this component, which later receive the outcome and the hide and
 * show changes.
 */
#include "game/ads_analytics/analytics/FacebookSDKMgr.h"

#include "engine/Core/Action.h"
#include "engine/Core/Time.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Sdk/Facebook.h"

BOLTMERE_REGISTER_COMPONENT(FacebookSDKMgr, "FacebookSDKMgr")

using engine::sdk::Facebook;

void FacebookSDKMgr::Awake() {
  if (Facebook::IsInitialized()) {
    Facebook::ActivateApp();
    return;
  }
  Facebook::Init(engine::Action<>(this, &FacebookSDKMgr::InitCallback),
                 engine::Action<bool>(this, &FacebookSDKMgr::OnHideOrrin));
}

void FacebookSDKMgr::InitCallback() {
  // The callback carries no result, so the SDK is asked again.
  if (Facebook::IsInitialized()) {
    Facebook::ActivateApp();
  } else {
    engine::Log::Info("Failed to Initialize the Facebook SDK");
  }
}

void FacebookSDKMgr::OnHideOrrin(bool isGameShown) { hiddenTimeScale_.OnHide(isGameShown); }
