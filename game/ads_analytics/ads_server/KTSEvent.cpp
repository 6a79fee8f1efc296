/*
 * Turns each login or tick call into a freshly filled record, wraps it as JSON and hands it to the
 * HTTP client; the answer arrives later in a static handler that only logs. Nothing is kept
 * between calls.
 */
#include "game/ads_analytics/ads_server/KTSEvent.h"

#include "engine/Core/Log.h"
#include "engine/Net/NetHosts.h"
#include "engine/App/Application.h"
#include "engine/Storage/JsonUtility.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/ads_server/HttpClient.h"
#include "game/core/kelvo/Utils.h"

namespace kelvo {

// An empty base is returned without PATH, since "/event/" alone would pass the empty check in
// Report.
std::string KTSEvent::URI() {
  std::string base = engine::net::NetHosts::BaseUrl(HOST);
  return base.empty() ? base : base + PATH;
}

void KTSEvent::LogLogin() { Report(Make("login")); }
void KTSEvent::LogTickEvent() { Report(Make("tick")); }

std::string KTSEvent::Evt2Json(const KTSEventLoginEntity& evt) {
  return "{\"event\":" + engine::JsonUtility::ToJson(evt) + "}";
}

KTSEventLoginEntity KTSEvent::Make(const std::string& name) {
  KTSEventLoginEntity evt;
  evt.name = name;
  // Without a GMS instance the event still goes out, with an empty uid.
  if (GMS* gms = GMS::instance()) evt.uid = gms->UID();
  evt.phone_platform = PHONE_PLATFORM;
  evt.version = engine::Application::GetVersion();
  evt.created = Utils::timestamp();
  return evt;
}

void KTSEvent::Report(const KTSEventLoginEntity& evt) {
  const std::string uri = URI();
  if (uri.empty()) return;
  // Passing text instead of the record selects the raw PUT overload, not the form POST.
  if (HttpClient* client = HttpClient::instance())
    client->Post(uri, Evt2Json(evt), HttpClient::TextCallback(&KTSEvent::OnReply),
                 engine::net::NetHosts::MaxBodyBytes(HOST));
}

void KTSEvent::OnReply(const std::string& reply) {
  if (reply == "1") {
    engine::Log::Info("KTSEvent Report success");
  } else {
    engine::Log::Error("KTSEvent Report error: " + HttpClient::ForLog(reply));
  }
}

}  // namespace kelvo
