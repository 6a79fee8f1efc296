#include "engine/Storage/PlayerPrefs.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <variant>

#include "engine/Platform/Paths.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/StorageReport.h"
#include "engine/Util/JsonNesting.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
using Value = std::variant<int, float, std::string>;

struct State {
  std::string path;  // empty: not bound to a file
  std::map<std::string, Value> values;
  bool dirty = false;
  // The file as last read or written (none: there was no file).
  std::optional<storage::AtomicFile::Stamp> stamp;
  std::set<std::string> refusedKeys;  // non-finite floats already reported
  // String values whose text their owners make when it is needed (DeferString).
  std::map<std::string, std::function<std::string()>> deferred;
};

State& S() {
  static State s;
  return s;
}

// Whether `v` is a whole number past a 32-bit integer's range (beyond 2^64 the parser reads
// one as a float).
bool PastIntRange(const nlohmann::json& v) {
  constexpr auto lo = static_cast<double>(std::numeric_limits<int>::min());
  constexpr auto hi = static_cast<double>(std::numeric_limits<int>::max());
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi);
  if (v.is_number_integer()) return v.get<std::int64_t>() < lo || v.get<std::int64_t>() > hi;
  if (!v.is_number_float()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && d == std::trunc(d) && (d < lo || d > hi);
}

// Adds `kind "key"` to the list of preferences left out.
void Name(std::string& dropped, const char* kind, const std::string& key) {
  dropped += dropped.empty() ? "" : ", ";
  dropped += kind;
  dropped += " \"" + key + '"';
}

// Parses the file; false when it is not a preferences file. A value its kind cannot hold (an
// int past a 32-bit integer's range; a float that is null, as earlier builds wrote infinities,
// or past a float's range) is left out and named in `dropped`: the other preferences still
// load.
bool Parse(const std::string& text, std::map<std::string, Value>& out, std::string& why, std::string& dropped) {
  if (auto deep = util::JsonNesting::Check(text)) {
    why = *deep;
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& section = it.key();
    const nlohmann::json& entries = it.value();
    if (section == "version") continue;
    if (!entries.is_object() || (section != "ints" && section != "floats" && section != "strings")) {
      why = "unexpected member \"" + section + "\"";
      return false;
    }
    for (auto e = entries.begin(); e != entries.end(); ++e) {
      const nlohmann::json& v = e.value();
      if (section == "ints") {
        // Unsigned numbers are checked as such: 2^64 - 1 read as signed would pass as -1.
        const bool fits = v.is_number_unsigned()
                              ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    v.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (PastIntRange(v)) {
          Name(dropped, "int", e.key());
          continue;
        }
        if (!fits) {
          why = "int \"" + e.key() + "\" is not a 32-bit integer";
          return false;
        }
        out[e.key()] = static_cast<int>(v.get<std::int64_t>());
      } else if (section == "floats") {
        if (v.is_null() || (v.is_number() && !(std::fabs(v.get<double>()) <=
                                                 static_cast<double>(std::numeric_limits<float>::max())))) {
          Name(dropped, "float", e.key());
          continue;
        }
        if (!v.is_number()) {
          why = "float \"" + e.key() + "\" is not a number";
          return false;
        }
        out[e.key()] = static_cast<float>(v.get<double>());
      } else {
        if (!v.is_string()) {
          why = "string \"" + e.key() + "\" is not a string";
          return false;
        }
        out[e.key()] = v.get<std::string>();
      }
    }
  }
  return true;
}

std::string Serialize(const std::map<std::string, Value>& values) {
  nlohmann::json j = {{"version", 1},
                      {"ints", nlohmann::json::object()},
                      {"floats", nlohmann::json::object()},
                      {"strings", nlohmann::json::object()}};
  for (const auto& [key, value] : values) {
    if (auto* i = std::get_if<int>(&value)) j["ints"][key] = *i;
    if (auto* f = std::get_if<float>(&value)) j["floats"][key] = static_cast<double>(*f);
    if (auto* s = std::get_if<std::string>(&value)) j["strings"][key] = *s;
  }
  // Invalid UTF-8 in a value is written as U+FFFD rather than failing the whole save.
  return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void BindToApplication() { PlayerPrefs::Open(Paths::PersistentData()); }
void SaveAtShutdown() { PlayerPrefs::Close(); }
// Saved inside the pause call itself: a suspended phone process may never see another frame.
void SaveWhenPaused(bool paused) {
  if (paused) PlayerPrefs::Save();
}

void Set(const std::string& key, Value v) {
  State& s = S();
  s.deferred.erase(key);
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == v) return;
  s.values[key] = std::move(v);
  s.dirty = true;
}
// A deferred text is made when the key is read or the preferences are saved.
void Resolve(const std::string& key) {
  State& s = S();
  auto it = s.deferred.find(key);
  if (it == s.deferred.end()) return;
  std::function<std::string()> produce = std::move(it->second);
  s.deferred.erase(it);
  Set(key, produce ? produce() : std::string());
}

void ResolveAll() {
  while (!S().deferred.empty()) {
    const std::string key = S().deferred.begin()->first;  // the node goes while it is resolved
    Resolve(key);
  }
}
}  // namespace

// Each run binds to its data folder at start and saves at its end.
void areas::PlayerPrefsStart() { BindToApplication(); }
void areas::PlayerPrefsStop() { SaveAtShutdown(); }
void areas::PlayerPrefsPause(bool paused) { SaveWhenPaused(paused); }
void areas::PlayerPrefsFrame() { PlayerPrefs::SaveChanged(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  Resolve(key);
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  Resolve(key);
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return defaultValue;
}

// JSON has no infinities or NaN: such a value could not be read back, so it is refused (the
// key keeps its value) with one warning per key.
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    if (S().refusedKeys.insert(key).second)
      storage::StorageReport::Warning("PlayerPrefs: SetFloat(\"" + key + "\") refused a non-finite value; the key keeps " +
                                      (HasKey(key) ? std::string("its value") : std::string("no value")));
    return;
  }
  Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  Resolve(key);
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  if (auto* str = std::get_if<std::string>(&it->second)) return *str;
  return defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PlayerPrefs::DeferString(const std::string& key, std::function<std::string()> produce) {
  S().deferred[key] = std::move(produce);
}

bool PlayerPrefs::IsDeferred(const std::string& key) { return S().deferred.count(key) > 0; }

bool PlayerPrefs::HasKey(const std::string& key) { return S().deferred.count(key) > 0 || S().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  S().deferred.erase(key);
  if (S().values.erase(key)) S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
  S().deferred.clear();
  if (!S().values.empty()) S().dirty = true;
  S().values.clear();
}

bool PlayerPrefs::SaveChanged() {
  if (!S().dirty && S().deferred.empty()) return true;
  return Save();
}

bool PlayerPrefs::Save() {
  State& s = S();
  ResolveAll();
  if (s.path.empty()) return true;
  if (!s.dirty) {
    // Clean only while the file is as it was left: one removed or replaced is written again.
    const auto now = storage::AtomicFile::StampOf(s.path);
    if (now ? s.stamp && *now == *s.stamp : !s.stamp && s.values.empty()) return true;
  }
  std::string error;
  if (!storage::AtomicFile::Write(s.path, Serialize(s.values), &error)) {
    storage::StorageReport::Error("PlayerPrefs: cannot save " + s.path + ": " + error);
    return false;
  }
  s.stamp = storage::AtomicFile::StampOf(s.path);
  s.dirty = false;
  return true;
}

bool PlayerPrefs::Open(const std::string& folder) {
  if (!S().path.empty()) Save();
  State& s = S();
  s.deferred.clear();
  s.values.clear();
  s.dirty = false;
  s.stamp.reset();
  s.refusedKeys.clear();
  s.path = folder.empty() ? std::string() : folder + "/" + FILE_NAME;
  if (s.path.empty()) return true;
  std::string error;
  auto text = storage::AtomicFile::Read(s.path, &error);
  if (!text) return true;  // no preferences yet
  std::string why, dropped;
  std::map<std::string, Value> loaded;
  if (!Parse(*text, loaded, why, dropped)) {
    std::string aside = storage::AtomicFile::KeepAside(s.path);
    storage::StorageReport::Error("PlayerPrefs: " + s.path + " is damaged (" + why + "); kept aside as " +
                                  (aside.empty() ? std::string("(could not move it)") : aside) +
                                  ", starting with no preferences");
    if (aside.empty()) s.path.clear();  // never overwrite a damaged file we could not move
    return false;
  }
  s.values = std::move(loaded);
  s.stamp = storage::AtomicFile::StampOf(s.path);
  if (!dropped.empty()) {
    storage::StorageReport::Warning("PlayerPrefs: " + s.path + ": " + dropped +
                                    " do not fit a 32-bit integer or a finite 32-bit float; they are left out");
    s.dirty = true;  // the next save writes the file without them
  }
  return true;
}

void PlayerPrefs::Close() {
  Save();
  S().path.clear();
}

std::string PlayerPrefs::GetPath() { return S().path; }

}  // namespace engine
