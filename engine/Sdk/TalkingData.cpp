/*
 * Records the analytics calls in SdkLog and keeps the little state that can be read back: started
 * flag, channel, device id and events. Account objects hold their own values and are not
 * registered here. The functions at the end that inspect, set or reset the state leave no record.
 */
#include "engine/Sdk/TalkingData.h"

#include "engine/Sdk/SdkLog.h"

namespace engine::sdk {

namespace {
constexpr const char* SDK = "TalkingData";
struct State {
  bool started = false;
  std::string channel;
  std::string deviceId = "td-device-0001";
  std::vector<TalkingData::LoggedEvent> events;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void TalkingDataAccount::SetAccountType(int type) {
  SdkLog::Call(SDK, "SetAccountType", {std::to_string(type)});
  type_ = type;
}

void TalkingDataAccount::SetGameServer(const std::string& server) {
  SdkLog::Call(SDK, "SetGameServer", {server});
  server_ = server;
}

void TalkingDataAccount::SetLevel(int level) {
  SdkLog::Call(SDK, "SetLevel", {std::to_string(level)});
  level_ = level;
}

void TalkingData::Start(const std::string& appId, const std::string& channelId) {
  // The application id goes into the record masked and is not stored; an empty id stays empty, so
  // the log still shows that none was given. The channel is recorded as passed.
  SdkLog::Call(SDK, "Start", {SdkLog::Masked(appId), channelId});
  S().started = true;
  S().channel = channelId;
}

void TalkingData::SetVerboseLogDisable() { SdkLog::Call(SDK, "SetVerboseLogDisable"); }

std::string TalkingData::GetDeviceId() {
  SdkLog::Call(SDK, "GetDeviceId");
  return S().deviceId;
}

// Each call makes a new object, so a level set through one isn't visible through another with the
// same account id.
std::shared_ptr<TalkingDataAccount> TalkingData::Account(const std::string& accountId) {
  SdkLog::Call(SDK, "Account", {accountId});
  return std::make_shared<TalkingDataAccount>(accountId);
}

void TalkingData::OnEvent(const std::string& eventId, const Dictionary& parameters) {
  // The event id comes first, then one "key=value" text per parameter in the dictionary's order:
  // id "win" with stage 3 is recorded as "win", "stage=3".
  std::vector<std::string> args{eventId};
  for (const auto& [k, v] : parameters) args.push_back(k + "=" + v);
  SdkLog::Call(SDK, "OnEvent", args);
  S().events.push_back({eventId, parameters});
}

bool TalkingData::IsStarted() { return S().started; }
const std::string& TalkingData::GetChannelId() { return S().channel; }
const std::vector<TalkingData::LoggedEvent>& TalkingData::LoggedEvents() { return S().events; }
void TalkingData::SetDeviceId(const std::string& id) { S().deviceId = id; }
// Assigning a fresh state also restores the default device id, so SetDeviceId has to come after
// this.
void TalkingData::Reset() { S() = State{}; }

}  // namespace engine::sdk
