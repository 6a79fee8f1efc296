#pragma once
// Stand-in of the second analytics SDK: start with an application id and a channel id,
// verbose logging off, the SDK's device id, player accounts (type, game server, level) and
// events with a dictionary of text values (kept in insertion order). Recorded in SdkLog.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

class TalkingDataAccount {
 public:
  explicit TalkingDataAccount(std::string accountId) : accountId_(std::move(accountId)) {}
  void SetAccountType(int type);
  void SetGameServer(const std::string& server);
  void SetLevel(int level);
  const std::string& GetAccountId() const { return accountId_; }
  int GetAccountType() const { return type_; }
  const std::string& GetGameServer() const { return server_; }
  int GetLevel() const { return level_; }

 private:
  std::string accountId_;
  int type_ = 0;
  std::string server_;
  int level_ = 0;
};

class TalkingData {
 public:
  using Dictionary = std::vector<std::pair<std::string, std::string>>;
  struct LoggedEvent {
    std::string id;
    Dictionary parameters;
  };
  static constexpr int ACCOUNT_TYPE_ANONYMOUS = 0;

  static void Start(const std::string& appId, const std::string& channelId);
  static void SetVerboseLogDisable();
  static std::string GetDeviceId();
  static std::shared_ptr<TalkingDataAccount> Account(const std::string& accountId);
  static void OnEvent(const std::string& eventId, const Dictionary& parameters);

  static bool IsStarted();
  static const std::string& GetChannelId();
  static const std::vector<LoggedEvent>& LoggedEvents();
  static void SetDeviceId(const std::string& id);
  static void Reset();
};

}  // namespace engine::sdk
