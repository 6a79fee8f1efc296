/*
 * Fans one game report out to the sinks held by the given client. The public methods wrap the
 * matching INetWorkEvent call in a lambda and pass it to Report, which decides whether anything is
 * sent and walks the list. Ad types become text here, before the sinks see them.
 */
#include "game/ads_analytics/analytics/GMSExt.h"

#include "engine/App/Application.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/SinkList.h"

namespace kelvo {

namespace {
// The lambdas capture their arguments by reference, which holds only because the sinks are called
// before Report returns. A deferred or queued delivery would need copies.
template <class F>
void Report(GMS* gms, const char* operation, const F& call) {
  if (engine::Application::GetIsEditor() || !gms) return;
  ForEachSink(gms->netWorkEventArray, operation, call);
}
}  // namespace

// The name is made once and shared by the sinks. Passing two arguments selects the tag-and-type
// overload of LogRewardedAd.
void GMSExt::LogRewardedAd(GMS* gms, const std::string& tag, RewardedAdType type) {
  const std::string name = ToName(type);
  Report(gms, "LogRewardedAd", [&](INetWorkEvent& s) { s.LogRewardedAd(tag, name); });
}

void GMSExt::LogInterstitialAd(GMS* gms, InterstitialAdType type) {
  const std::string name = ToName(type);
  Report(gms, "LogInterstitialAd", [&](INetWorkEvent& s) { s.LogInterstitialAd(name); });
}

void GMSExt::LogLevelStart(GMS* gms, std::int32_t levelId) {
  Report(gms, "LogLevelStart", [&](INetWorkEvent& s) { s.LogLevelStart(levelId); });
}

void GMSExt::LogLevelEnd(GMS* gms, std::int32_t levelId, bool success) {
  Report(gms, "LogLevelEnd", [&](INetWorkEvent& s) { s.LogLevelEnd(levelId, success); });
}

void GMSExt::LogFirstLogin(GMS* gms) {
  Report(gms, "LogFirstLogin", [](INetWorkEvent& s) { s.LogFirstLogin(); });
}

void GMSExt::LogReview(GMS* gms, std::int32_t level, bool goahead) {
  Report(gms, "LogReview", [&](INetWorkEvent& s) { s.LogReview(level, goahead); });
}

void GMSExt::LogAd2Weapon(GMS* gms, std::int32_t weaponId, std::int32_t currAdIdx, std::int32_t adTotal) {
  Report(gms, "LogAd2Weapon", [&](INetWorkEvent& s) { s.LogAd2Weapon(weaponId, currAdIdx, adTotal); });
}

void GMSExt::OnWeaponPowerup(GMS* gms, std::int32_t weaponID, std::int32_t count) {
  Report(gms, "OnWeaponPowerup", [&](INetWorkEvent& s) { s.OnWeaponPowerup(weaponID, count); });
}

}  // namespace kelvo
