#pragma once
// Reports the player's login and tick events to the event-report server as one JSON PUT each
// (to "/event/" on the "EVT" net host; no host: nothing is sent). A reply "1" is success;
// anything else is logged; nothing is queued or retried. Static only.
#include <cstdint>
#include <string>

namespace kelvo {

struct KTSEventLoginEntity {
  std::string name;
  std::string uid;
  std::string uid_field = "cuid";
  std::string app_name = "Boltmere";
  std::string phone_platform = "android";
  std::string version;
  std::int32_t created = 0;

  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("uid", uid);
    v("uid_field", uid_field);
    v("app_name", app_name);
    v("phone_platform", phone_platform);
    v("version", version);
    v("created", created);
  }
};

class KTSEvent {
 public:
  KTSEvent() = delete;
  static constexpr const char* HOST = "EVT";  // name of the host setting (engine::net::NetHosts)
  static constexpr const char* PATH = "/event/";
  static constexpr const char* PHONE_PLATFORM = "android";

  // The server address with its path, empty when the service is off.
  static std::string URI();
  static void LogLogin();
  static void LogTickEvent();
  // {"event":<the record's JSON>}, compact.
  static std::string Evt2Json(const KTSEventLoginEntity& evt);

 private:
  static KTSEventLoginEntity Make(const std::string& name);
  static void Report(const KTSEventLoginEntity& evt);
  static void OnReply(const std::string& reply);
};

}  // namespace kelvo
