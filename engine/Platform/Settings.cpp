/*
 * Keeps one process-wide JSON tree of settings and answers reads of it by dotted key. Load starts
 * from the built-in defaults, merges the content file and then the optional data-folder file over
 * them, and applies the overrides last through Set. Tags, layer names, the collision matrix and
 * the secret keys are separate tables which Derive rebuilds from the tree, so a change to the tree
 * has to be followed by Derive before they are read. The numeric and boolean getters convert a
 * value where its kind allows and otherwise fall back to the caller's default.
 */
#include "engine/Platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/Core/Log.h"
#include "engine/Util/JsonNesting.h"
#include "engine/Core/Tags.h"

namespace engine {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Values every run has unless a settings file says otherwise.
const char* kDefaults = R"({
  "application": {
    "version": "1.0.0",
    "identifier": "com.boltmere.game",
    "productName": "Boltmere",
    "companyName": "Boltmere",
    "platform": "Android",
    "systemLanguage": "English",
    "internetReachability": "ReachableViaLocalAreaNetwork",
    "targetFrameRate": -1
  },
  "screen": {"width": 1920, "height": 1080, "dpi": 420, "orientation": "LandscapeLeft"},
  "tags": [],
  "layers": {"0": "Default", "1": "TransparentFX", "2": "Ignore Raycast", "4": "Water", "5": "UI"},
  "physics": {"ignoreLayerCollisions": []},
  "secrets": []
})";

// Derive copies these in before the "tags" list. The vector has to stay above gInit, whose
// constructor already reads it during static initialisation.
const std::vector<std::string> kBuiltInTags = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                               "MainCamera", "Player",  "GameController"};

// The root is the source; tags, layerNames, ignore and secretKeys are derived from it and are
// overwritten by the next Derive, so a lasting change has to go into the root.
struct State {
  // Recursive because Load calls Set, and Set calls IsSecret, while the same thread already holds
  // the lock.
  std::recursive_mutex mutex;
  json root;
  std::vector<std::string> tags;
  std::string layerNames[32];
  bool ignore[32][32] = {};
  std::vector<std::string> secretKeys;
  std::set<std::string, std::less<>> reported;  // keys whose value was refused, reported once
};

// A function-local static is built on first use, so static initialisers in other source files can
// reach the state whatever order they run in.
State& S() {
  static State s;
  return s;
}

// Objects merge key by key; anything else replaces.
void Overlay(json& base, const json& top) {
  // A list is replaced whole, not appended to: a "tags" list in a later file drops the entries of
  // the earlier one. Merging {"width": 1280} into "screen" keeps its height, dpi and orientation.
  if (!base.is_object() || !top.is_object()) {
    base = top;
    return;
  }
  for (auto it = top.begin(); it != top.end(); ++it) {
    if (base.contains(it.key()))
      Overlay(base[it.key()], it.value());
    else
      base[it.key()] = it.value();
  }
}

// Walks one dotted part per turn: "screen.width" finds "screen" in the root, then "width" in that
// object. Null means a missing part or a step into something that isn't an object; an empty key
// gives the root itself. The pointer refers into the tree, so it must not be kept across a change.
const json* Lookup(const json& root, std::string_view key) {
  const json* cur = &root;
  while (!key.empty()) {
    auto dot = key.find('.');
    std::string part(key.substr(0, dot));
    key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    if (!cur->is_object()) return nullptr;
    auto it = cur->find(part);
    if (it == cur->end()) return nullptr;
    cur = &*it;
  }
  return cur;
}

// The writing counterpart of Lookup: missing parts are created on the way down. The caller assigns
// through the returned reference.
json& Slot(json& root, std::string_view key) {
  json* cur = &root;
  while (true) {
    auto dot = key.find('.');
    std::string part(key.substr(0, dot));
    // A plain value in the middle of the path gives way to an empty object, so setting
    // "screen.width.min" discards the 1920 stored at "screen.width".
    if (!cur->is_object()) *cur = json::object();
    cur = &(*cur)[part];
    if (dot == std::string_view::npos) return *cur;
    key = key.substr(dot + 1);
  }
}

std::optional<json> ReadFile(const fs::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The nesting check comes before the parse, so text it objects to never reaches the parser.
  if (auto deep = util::JsonNesting::Check(ss.view())) {
    error = "is not valid JSON (" + *deep + ")";
    return std::nullopt;
  }
  try {
    // The last two arguments make the parser throw on bad input and accept comments in the file.
    json j = json::parse(ss.str(), nullptr, true, true);
    if (!j.is_object()) {
      error = "is not a JSON object";
      return std::nullopt;
    }
    return j;
  } catch (const std::exception& e) {
    // The parser quotes the text it last read; a settings file may hold secrets, so only the
    // position is reported.
    std::string what = e.what();
    if (auto cut = what.find("; last read"); cut != std::string::npos) what.erase(cut);
    error = "is not valid JSON (" + what + ")";
    return std::nullopt;
  }
}

// A JSON number as an int when it fits (fractions are cut toward zero).
std::optional<int> IntOf(const json& v) {
  constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Unsigned has to be tested first: is_number_integer is also true for unsigned values, and one
  // above the signed 64-bit range would not survive the read as int64_t.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(hi) ? std::optional<int>(static_cast<int>(u)) : std::nullopt;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    return i >= lo && i <= hi ? std::optional<int>(static_cast<int>(i)) : std::nullopt;
  }
  const double d = v.get<double>();
  // The bounds are one wider than int because the cast drops the fraction: 2147483647.9 passes and
  // becomes 2147483647, while 2147483648.0 is refused. NaN fails both comparisons.
  return d > static_cast<double>(lo) - 1.0 && d < static_cast<double>(hi) + 1.0
             ? std::optional<int>(static_cast<int>(d))
             : std::nullopt;
}

// Declared ahead because Derive, which comes before their definitions, uses both.
const char* KindOf(const json& v);
template <class T>
std::optional<T> NumberInText(const std::string& text, bool& outOfRange);

// Rebuilds the derived tables (tags, layers, collision matrix, secrets) from the root.
void Derive(State& s) {
  s.tags = kBuiltInTags;
  if (auto* t = Lookup(s.root, "tags"); t && t->is_array()) {
    for (const auto& v : *t) {
      // Repeated tags, including repeats of built-in ones, are kept once, at their first position.
      if (v.is_string() && std::find(s.tags.begin(), s.tags.end(), v.get<std::string>()) == s.tags.end()) {
        s.tags.push_back(v.get<std::string>());
      }
    }
  }
  for (auto& n : s.layerNames) n.clear();
  if (auto* l = Lookup(s.root, "layers")) {
    if (l->is_array()) {
      // In the list form the position is the layer number; entries past 31 are left out, and one
      // that isn't a string leaves its layer unnamed.
      for (std::size_t i = 0; i < l->size() && i < 32; ++i) {
        if ((*l)[i].is_string()) s.layerNames[i] = (*l)[i].get<std::string>();
      }
    } else if (l->is_object()) {
      for (auto it = l->begin(); it != l->end(); ++it) {
        bool outOfRange = false;
        // The key is text, so it is parsed as a whole number: "8" names layer 8, while "8a" and
        // "40" fall through to the warning.
        const std::optional<int> idx = NumberInText<int>(it.key(), outOfRange);
        if (idx && *idx >= 0 && *idx < 32 && it.value().is_string()) {
          s.layerNames[*idx] = it.value().get<std::string>();
          continue;
        }
        // One line per entry and run (the tables are rebuilt on every change).
        const std::string entry = "layers." + it.key();
        if (!s.reported.emplace(entry).second) continue;
        Log::Warning("Settings: \"" + entry + "\" " +
                     (idx && *idx >= 0 && *idx < 32
                          ? std::string("is ") + KindOf(it.value()) + ", expected a layer name"
                          : std::string("does not name a layer number from 0 to 31")) +
                     "; the entry is ignored");
      }
    }
  }
  // Cleared first because Derive runs again after each change; a pair taken out of the list would
  // otherwise stay ignored.
  for (auto& row : s.ignore) {
    for (bool& b : row) b = false;
  }
  // Has to run after the layer names are filled in, as a pair may name its layers instead of
  // numbering them.
  if (auto* m = Lookup(s.root, "physics.ignoreLayerCollisions"); m && m->is_array()) {
    for (const auto& pair : *m) {
      if (!pair.is_array() || pair.size() != 2) continue;
      // -1 marks a side that could not be resolved, and the range test below then drops the whole
      // pair. A fractional number such as 4.5 stays at -1 too.
      int ab[2] = {-1, -1};
      for (int k = 0; k < 2; ++k) {
        const auto& v = pair[static_cast<std::size_t>(k)];
        if (v.is_number_integer())
          ab[k] = IntOf(v).value_or(-1);
        else if (v.is_string()) {
          for (int i = 0; i < 32; ++i) {
            if (s.layerNames[i] == v.get<std::string>()) ab[k] = i;
          }
        }
      }
      if (ab[0] >= 0 && ab[0] < 32 && ab[1] >= 0 && ab[1] < 32) {
        // Stored both ways round so that GetLayerCollision needs no argument order: with the
        // default names, ["Water", "UI"] sets [4][5] and [5][4].
        s.ignore[ab[0]][ab[1]] = s.ignore[ab[1]][ab[0]] = true;
      }
    }
  }
  s.secretKeys.clear();
  if (auto* sec = Lookup(s.root, "secrets"); sec && sec->is_array()) {
    for (const auto& k : *sec) {
      if (!k.is_string()) continue;
      s.secretKeys.push_back(k.get<std::string>());
      // The text behind a secret key is handed to the log as well, not just the key name.
      if (auto* v = Lookup(s.root, k.get<std::string>()); v && v->is_string())
        Log::AddSecret(v->get<std::string>());
    }
  }
}

// Takes no lock itself: Load and Reset hold the mutex around it, and Init runs it during static
// initialisation. The reported keys are cleared before Derive so that its warnings can appear
// again.
void ResetLocked(State& s) {
  s.root = json::parse(kDefaults);
  s.reported.clear();
  Derive(s);
}

// What a value is, for messages (never the value itself: it may be a secret).
const char* KindOf(const json& v) {
  if (v.is_string()) return "a string";
  if (v.is_boolean()) return "true/false";
  if (v.is_number()) return "a number";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "null";
}

// A refused value gives the default; one error per key and run says which key and why.
void Refuse(State& s, std::string_view key, const std::string& why) {
  // The set remembers the key after the first report, so a getter called every frame logs a bad
  // value once. Set and ResetLocked make the key reportable again.
  if (!s.reported.emplace(key).second) return;
  Log::Error("Settings: \"" + std::string(key) + "\" " + why + "; using the default");
}
void RefuseKind(State& s, std::string_view key, const json& v, const char* expected) {
  Refuse(s, key, std::string("is ") + KindOf(v) + ", expected " + expected);
}

// A whole string as a number of type T (surrounding spaces allowed); nullopt when it is not
// one, with `outOfRange` set when it is a number the type cannot hold.
template <class T>
std::optional<T> NumberInText(const std::string& text, bool& outOfRange) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  // from_chars does not accept a leading plus sign, so it is skipped here.
  if (b < e && text[b] == '+') ++b;
  const std::string digits = text.substr(b, e - b);
  if (digits.empty()) return std::nullopt;
  T value{};
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(digits.c_str(), &end);
    // Leftover characters mean the text as a whole is not a number, as in "12px".
    if (end != digits.c_str() + digits.size()) return std::nullopt;
    // ERANGE is raised for both ends of the range. A result near zero is kept as the value; a huge
    // one is refused.
    outOfRange = errno == ERANGE && std::fabs(value) > 1.0;  // overflow, not underflow
  } else {
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // This test comes before the range test because from_chars moves past all the digits even on
    // overflow. As an int, "99999999999" is therefore out of range, while "99999999999x" is simply
    // not a number.
    if (r.ptr != digits.data() + digits.size()) return std::nullopt;
    outOfRange = r.ec == std::errc::result_out_of_range;
    if (r.ec != std::errc() && !outOfRange) return std::nullopt;
  }
  if (outOfRange) return std::nullopt;
  return value;
}


// Puts the defaults in place during static initialisation, so getters have values to read before
// Load is called.
struct Init {
  Init() { ResetLocked(S()); }
} gInit;

}  // namespace

bool Settings::Load(const std::string& contentRoot, const std::string& dataPath,
                    const std::vector<std::string>& overrides) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Starting from the defaults keeps values of an earlier Load or Set from leaking into this one.
  // If the content file then fails, those defaults stay in force and neither the overlay nor the
  // overrides are applied.
  ResetLocked(s);
  std::string error;
  fs::path contentFile = fs::path(contentRoot) / "settings.json";
  auto content = ReadFile(contentFile, error);
  if (!content) {
    Log::Error("Settings: " + contentFile.string() + " " + error);
    return false;
  }
  Overlay(s.root, *content);
  if (!dataPath.empty()) {
    fs::path overlayFile = fs::path(dataPath) / "settings.json";
    std::error_code ec;
    // With the error code this does not throw; a path that cannot be examined counts as having no
    // overlay.
    if (fs::exists(overlayFile, ec)) {
      auto overlay = ReadFile(overlayFile, error);
      if (overlay)
        Overlay(s.root, *overlay);
      else
        Log::Warning("Settings: " + overlayFile.string() + " " + error + "; it is ignored and left as it is");
    }
  }
  // Secrets named by the files are known before any override is reported.
  Derive(s);
  for (const auto& o : overrides) {
    // Splits at the first '=', so "a=b=c" sets "a" to "b=c". An empty key is refused, but an empty
    // value is not.
    auto eq = o.find('=');
    if (eq == std::string::npos || eq == 0) {
      Log::Warning("Settings: override '" + Log::Mask(o) + "' is not key=value; ignored");
      continue;
    }
    Set(o.substr(0, eq), o.substr(eq + 1));
  }
  Derive(s);
  return true;
}

void Settings::Reset() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  ResetLocked(s);
}

bool Settings::Has(std::string_view key) {
  std::lock_guard lock(S().mutex);
  return Lookup(S().root, key) != nullptr;
}

std::string Settings::GetString(std::string_view key, const std::string& def) {
  std::lock_guard lock(S().mutex);
  const json* v = Lookup(S().root, key);
  if (!v) return def;
  // Strings are returned directly because dump would put quotes around them. Other kinds become
  // JSON text, so 1920 reads as "1920".
  if (v->is_string()) return v->get<std::string>();
  if (v->is_null()) return def;
  return v->dump();
}

// A JSON 30.5 is cut to 30, but the string "30.5" is refused because text has to be a whole
// integer. Booleans read as 1 or 0, and an absent or null value gives the default without a
// report.
int Settings::GetInt(std::string_view key, int def) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const json* v = Lookup(s.root, key);
  if (!v || v->is_null()) return def;
  if (v->is_number()) {
    if (auto i = IntOf(*v)) return *i;
    Refuse(s, key, "is out of range for a 32-bit integer");
    return def;
  }
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  if (v->is_string()) {
    bool outOfRange = false;
    if (auto i = NumberInText<int>(v->get_ref<const std::string&>(), outOfRange)) return *i;
    if (outOfRange)
      Refuse(s, key, "is out of range for a 32-bit integer");
    else
      RefuseKind(s, key, *v, "an integer");
    return def;
  }
  RefuseKind(s, key, *v, "an integer");
  return def;
}

// Nothing is reported here; the empty result is the only sign of a bad value. Unlike GetInt, text
// with surrounding spaces or a plus sign is not accepted.
std::optional<std::uint64_t> Settings::GetUInt64(std::string_view key) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const json* v = Lookup(s.root, key);
  if (!v || v->is_null()) return std::nullopt;
  if (v->is_number_unsigned()) return v->get<std::uint64_t>();
  if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    if (i >= 0) return static_cast<std::uint64_t>(i);
    return std::nullopt;
  }
  if (v->is_string()) {
    const std::string& text = v->get_ref<const std::string&>();
    std::uint64_t out = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return out;
  }
  return std::nullopt;
}

namespace {
// Shared by GetDouble and GetFloat, which hold the mutex. An empty result tells them to use their
// own default, and a refused value has been reported by then.
std::optional<double> DoubleLocked(State& s, std::string_view key) {
  const json* v = Lookup(s.root, key);
  if (!v || v->is_null()) return std::nullopt;
  if (v->is_number()) return v->get<double>();
  if (v->is_string()) {
    bool outOfRange = false;
    if (auto d = NumberInText<double>(v->get_ref<const std::string&>(), outOfRange)) return d;
    if (outOfRange)
      Refuse(s, key, "is out of range for a number");
    else
      RefuseKind(s, key, *v, "a number");
    return std::nullopt;
  }
  RefuseKind(s, key, *v, "a number");
  return std::nullopt;
}
}  // namespace

double Settings::GetDouble(std::string_view key, double def) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return DoubleLocked(s, key).value_or(def);
}

float Settings::GetFloat(std::string_view key, float def) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const auto d = DoubleLocked(s, key);
  if (!d) return def;
  // A finite double beyond the float range, such as 1e39, must not reach the cast below, where the
  // conversion would be undefined. Infinities convert as they are.
  if (std::isfinite(*d) && std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) {
    Refuse(s, key, "is out of range for a 32-bit float");
    return def;
  }
  return static_cast<float>(*d);
}

bool Settings::GetBool(std::string_view key, bool def) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const json* v = Lookup(s.root, key);
  if (!v || v->is_null()) return def;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_string()) {
    const auto& t = v->get_ref<const std::string&>();
    // The match is exact, so "True" or "yes" is reported and gives the default.
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
  }
  RefuseKind(s, key, *v, "true or false");
  return def;
}

std::vector<std::string> Settings::GetStringList(std::string_view key) {
  std::lock_guard lock(S().mutex);
  std::vector<std::string> out;
  const json* v = Lookup(S().root, key);
  if (v && v->is_array()) {
    // Elements that aren't strings are kept as JSON text: ["a", 3] gives "a" and "3".
    for (const auto& e : *v) out.push_back(e.is_string() ? e.get<std::string>() : e.dump());
  } else if (v && !v->is_null()) {
    RefuseKind(S(), key, *v, "a list");
  }
  return out;
}

std::string Settings::GetJson(std::string_view key) {
  std::lock_guard lock(S().mutex);
  const json* v = Lookup(S().root, key);
  // A key that holds null gives the text "null", which tells it apart from an absent one.
  return v ? v->dump() : std::string();
}

void Settings::Set(std::string_view key, std::string_view value) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  json parsed;
  if (auto deep = util::JsonNesting::Check(value)) {
    Log::Error("Settings: the value for \"" + std::string(key) + "\" is " + *deep + "; ignored");
    return;
  }
  try {
    // Text that parses keeps its JSON kind: 5 is stored as a number and "5" in quotes as a string.
    // Bare words such as LandscapeLeft fail to parse and are stored as strings.
    parsed = json::parse(value);
  } catch (...) {
    parsed = std::string(value);
  }
  // A new value deserves its own report, so the key is forgotten before Derive and later reads can
  // refuse it again.
  s.reported.erase(std::string(key));
  Slot(s.root, key) = std::move(parsed);
  Derive(s);
  // Derive registers only the exact keys listed as secrets; this also covers a key below one, such
  // as "auth.token" when "auth" is listed.
  if (auto* v = Lookup(s.root, key); v && v->is_string() && IsSecret(key))
    Log::AddSecret(v->get<std::string>());
}

bool Settings::IsSecret(std::string_view key) {
  std::lock_guard lock(S().mutex);
  for (const auto& k : S().secretKeys) {
    // The dot after the prefix is required: a listed "auth" covers "auth.token" but not "author".
    if (key == k || (key.size() > k.size() && key.substr(0, k.size()) == k && key[k.size()] == '.'))
      return true;
  }
  return false;
}

const std::vector<std::string>& Settings::GetTags() { return S().tags; }

bool Settings::IsTagDefined(std::string_view tag) {
  std::lock_guard lock(S().mutex);
  for (const auto& t : S().tags) {
    if (t == tag) return true;
  }
  return false;
}

std::string Settings::LayerToName(int layer) {
  std::lock_guard lock(S().mutex);
  if (layer < 0 || layer > 31) return {};
  return S().layerNames[layer];
}

int Settings::NameToLayer(std::string_view name) {
  std::lock_guard lock(S().mutex);
  for (int i = 0; i < 32; ++i) {
    // Unnamed layers hold an empty string, so without the first test an empty name would match the
    // first of them instead of giving -1.
    if (!S().layerNames[i].empty() && S().layerNames[i] == name) return i;
  }
  return -1;
}

bool Settings::GetLayerCollision(int a, int b) {
  std::lock_guard lock(S().mutex);
  // Layers outside 0 to 31 collide with nothing; the test also keeps the matrix index in bounds.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !S().ignore[a][b];
}

bool IsTagDefined(std::string_view tag) { return Settings::IsTagDefined(tag); }

}  // namespace engine
