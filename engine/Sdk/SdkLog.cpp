/*
 * Gathers SDK calls and events in one process-wide list, in the order they are made, and filters
 * or exports it. Call and Event both go through Add, which masks the arguments and numbers the
 * entry. The filtered queries return copies, while All gives access to the list itself. Nothing
 * here locks, so recording and reading must not overlap across threads.
 */
#include "engine/Sdk/SdkLog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"

namespace engine::sdk {

namespace {
std::vector<SdkCall>& Records() {
  static std::vector<SdkCall> records;
  return records;
}
// Clear leaves this counter alone, so after three records and a Clear the next one gets number 4.
std::int64_t next = 0;

void Add(const std::string& sdk, const std::string& name, std::vector<std::string> args, bool isEvent) {
  // Values registered as secrets (keys from the settings) never reach the record.
  for (auto& a : args) a = Log::Mask(a);
  Records().push_back({sdk, name, std::move(args), isEvent, ++next});
}

// An empty name matches every name of that SDK, whereas the SDK name itself must match exactly.
std::vector<SdkCall> Filter(const std::string& sdk, const std::string& name, bool events) {
  std::vector<SdkCall> out;
  for (const auto& c : Records()) {
    if (c.isEvent == events && c.sdk == sdk && (name.empty() || c.name == name)) out.push_back(c);
  }
  return out;
}
}  // namespace

void SdkLog::Call(const std::string& sdk, const std::string& name, std::vector<std::string> args) {
  Add(sdk, name, std::move(args), false);
}

void SdkLog::Event(const std::string& sdk, const std::string& name, std::vector<std::string> args) {
  Add(sdk, name, std::move(args), true);
}

// This is the live list: a later Call, Event or Clear can invalidate references and iterators
// taken from it.
const std::vector<SdkCall>& SdkLog::All() { return Records(); }

std::vector<SdkCall> SdkLog::Calls(const std::string& sdk, const std::string& name) {
  return Filter(sdk, name, false);
}

std::vector<SdkCall> SdkLog::Events(const std::string& sdk, const std::string& name) {
  return Filter(sdk, name, true);
}

// Adds calls and events of the same name together.
int SdkLog::Count(const std::string& sdk, const std::string& name) {
  return static_cast<int>(Filter(sdk, name, false).size() + Filter(sdk, name, true).size());
}

void SdkLog::Clear() { Records().clear(); }

bool SdkLog::WriteJsonLines(const std::string& path) {
  // Truncating replaces the log of an earlier run instead of appending to it.
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  for (const auto& c : Records()) {
    nlohmann::json j = {{"seq", c.sequence},
                        {"sdk", c.sdk},
                        {"kind", c.isEvent ? "event" : "call"},
                        {"name", c.name},
                        {"args", c.args}};
    // Indent -1 keeps each object on one line. The replace handler substitutes invalid UTF-8 in an
    // argument, where the default handler would throw and cut the export short.
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  }
  return static_cast<bool>(out);
}

void SdkLog::ReportException(const char* what) { Log::Exception(std::string("SDK answer: ") + what); }

}  // namespace engine::sdk
