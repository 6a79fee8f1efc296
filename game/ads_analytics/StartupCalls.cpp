// STAND-IN for the outside calls of the start-up; see StartupCalls.h.
#include "game/ads_analytics/StartupCalls.h"

#include "engine/Platform/Log.h"
#include "game/core/Singleton.h"

namespace kelvo {

GMS& GMS::instance() { return Singleton<GMS>::Instance(); }

void GMS::Init() {
  ++initCalls;
  engine::Log::Info("GMS Init (stand-in)");
}

void GMSExt::LogFirstLogin(GMS&) {
  ++firstLoginCalls;
  engine::Log::Info("GMSExt LogFirstLogin (stand-in)");
}

void GoogleConversion::Check(Callback) {
  ++checkCalls;
  engine::Log::Info("GoogleConversion check");
}

AdjuestHelper& AdjuestHelper::Instance() { return Singleton<AdjuestHelper>::Instance(); }

void AdjuestHelper::Init() { ++initCalls; }

void AdjuestHelper::LogABTestingGroupId(int groupId) { lastGroupId = groupId; }

void AdjuestHelper::LogGoogleConversion(const std::string&) {}

void FacebookDeeplink::Check() {
  ++checkCalls;
  engine::Log::Info("FacebookDeeplink check");
}

}  // namespace kelvo

void UIManager::HandleTempCurrency() { ++UIManager::handleTempCurrencyCalls; }
