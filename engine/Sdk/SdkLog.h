#pragma once
// The record of every call the game makes into the stand-in SDKs (and every event they
// send back): which SDK, the call's name, its arguments as text, and the frame. Tests read
// it; a headless run can write it to the data folder as JSON lines. Credentials passed to
// the SDKs are recorded masked.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdk {

struct SdkCall {
  std::string sdk;   // "IronSource", "Facebook", "Firebase", "TalkingData", "Adjust", "AdvertisingId"
  std::string name;  // the call or event name
  std::vector<std::string> args;
  bool isEvent = false;  // an answer of the SDK rather than a call into it
  std::int64_t sequence = 0;
};

class SdkLog {
 public:
  static void Call(const std::string& sdk, const std::string& name, std::vector<std::string> args = {});
  static void Event(const std::string& sdk, const std::string& name, std::vector<std::string> args = {});
  static const std::vector<SdkCall>& All();
  // Calls (not events) of one SDK, optionally of one name.
  static std::vector<SdkCall> Calls(const std::string& sdk, const std::string& name = {});
  static std::vector<SdkCall> Events(const std::string& sdk, const std::string& name = {});
  static int Count(const std::string& sdk, const std::string& name);
  static void Clear();
  // One JSON object per line; false when the file cannot be written.
  static bool WriteJsonLines(const std::string& path);
  // Credentials go into the record as this.
  static std::string Masked(const std::string& secret) { return secret.empty() ? std::string() : "***"; }
  static void ReportException(const char* what);
};

}  // namespace engine::sdk
