/*
 * Routes each call by class name to a registered handler and keeps a text record of it. Invoke
 * writes the record first, then runs the handler, falls back to the object's own fields for a
 * field read, and warns when nothing answered. Objects are shared states numbered from one
 * counter; class states and the activity are cached until Reset. The state has no lock of its own.
 */
#include "engine/Platform/JavaBridge.h"

#include <cstdio>
#include <map>

#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

// Visits the variant with one overload per alternative. Suffixes and quotes keep most types apart
// in the record: int 5 gives 5, a long 5L, a float 5f and a string "5". Quotes inside a string are
// not escaped.
std::string JavaValueText(const JavaValue& v) {
  struct V {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(std::int64_t i) const { return std::to_string(i) + "L"; }
    std::string operator()(float f) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%gf", f);
      return buf;
    }
    // %g keeps six significant digits, so 1234567.0 becomes 1.23457e+06, and 2.0 becomes 2, the
    // same text as the int.
    std::string operator()(double d) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", d);
      return buf;
    }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const std::shared_ptr<JavaObjectState>& o) const {
      return o ? o->className + "@" + std::to_string(o->id) : "null";
    }
  };
  return std::visit(V{}, v);
}

namespace {
struct State {
  std::map<std::string, JavaBridge::Handler> handlers;
  std::map<std::string, std::shared_ptr<JavaObjectState>> classes;
  std::vector<JavaBridge::Record> calls;
  // Reset leaves this counter alone, so objects of a later run do not repeat the ids of an earlier
  // one.
  std::int64_t nextId = 1;
  std::shared_ptr<JavaObjectState> activity;
};
State& S() {
  static State s;
  return s;
}

// Gives an empty string both for a missing argument and for one that is not a string, so handlers
// can compare without checking count or type first.
std::string Arg(const JavaCall& c, std::size_t i) {
  if (i >= c.args.size()) return {};
  if (auto* s = std::get_if<std::string>(&c.args[i])) return *s;
  return {};
}

// Made on first use and then shared, so repeated reads of currentActivity give the same object
// until Reset. The vibrator and the content resolver are new objects on each request.
std::shared_ptr<JavaObjectState> Activity() {
  if (!S().activity) S().activity = JavaBridge::NewObject("android.app.Activity");
  return S().activity;
}

// The stand-ins for the classes the game reaches.
void RegisterBuiltIns() {
  JavaBridge::RegisterClass(JavaBridge::PLAYER_CLASS, [](JavaCall& c) -> std::optional<JavaValue> {
    if (c.isStatic && c.isField && c.member == "currentActivity") return Activity();
    return std::nullopt;
  });
  JavaBridge::RegisterClass("android.app.Activity", [](JavaCall& c) -> std::optional<JavaValue> {
    if (c.member == "getSystemService") {
      if (Arg(c, 0) == "vibrator" && Settings::GetBool("android.hasVibrator", true)) {
        return JavaBridge::NewObject("android.os.Vibrator");
      }
      // An answer of null, not nullopt: the method exists, so asking for another service, or for a
      // vibrator the settings deny, logs no warning here.
      return std::monostate{};
    }
    if (c.member == "getContentResolver") return JavaBridge::NewObject("android.content.ContentResolver");
    // The application's facts, read from the settings as Application reads them.
    if (c.member == "getPackageName") return Settings::GetString("application.identifier");
    return std::nullopt;
  });
  JavaBridge::RegisterClass("android.os.Vibrator", [](JavaCall& c) -> std::optional<JavaValue> {
    if (c.member == "vibrate" || c.member == "cancel") return std::monostate{};
    if (c.member == "hasVibrator") return true;
    return std::nullopt;
  });
  // Answers nothing, but makes the class known: HasClass is true, and a call on it warns about the
  // member rather than the class.
  JavaBridge::RegisterClass("android.content.ContentResolver",
                            [](JavaCall&) -> std::optional<JavaValue> { return std::nullopt; });
  JavaBridge::RegisterClass("android.provider.Settings$Secure", [](JavaCall& c) -> std::optional<JavaValue> {
    if (c.isStatic && c.member == "getString") {
      // The setting's name is the second argument; the first is not looked at.
      if (Arg(c, 1) == "android_id") return Settings::GetString("android.androidId", "5e1c7a9b3d2f4086");
      return std::monostate{};
    }
    return std::nullopt;
  });
  JavaBridge::RegisterClass("com.vanto.boltmere3.Utils", [](JavaCall& c) -> std::optional<JavaValue> {
    if (!c.isStatic) return std::nullopt;
    if (c.member == "getAppVersion") return Settings::GetString("application.version", "1.0.0");
    if (c.member == "getOSVersion") return Settings::GetString("android.osVersion", "11");
    if (c.member == "getGoogleConversionUserAgent") {
      return Settings::GetString("android.userAgent",
                                 "Dalvik/2.1.0 (Linux; U; Android 11; Boltmere Phone 1)");
    }
    return std::nullopt;
  });
  JavaBridge::RegisterClass("com.vanto.boltmere3.IronSourceHelper",
                            [](JavaCall& c) -> std::optional<JavaValue> {
                              if (c.isStatic && c.member == "showBanner")
                                return std::monostate{};  // safe to call repeatedly
                              return std::nullopt;
                            });
  JavaBridge::RegisterClass("com.morvexa.UniUtils", [](JavaCall& c) -> std::optional<JavaValue> {
    if (c.isStatic && c.member == "inBlacklist") return Settings::GetBool("android.inBlacklist", false);
    return std::nullopt;
  });
}

}  // namespace

// Each run starts with the built-in stand-ins and no objects or calls recorded.
void areas::JavaBridgeStart() {
  // Reset keeps the handlers, so one registered earlier for another class lives on, while one put
  // in place of a built-in is overwritten by the registration that follows.
  JavaBridge::Reset();
  RegisterBuiltIns();
}

void JavaBridge::RegisterClass(const std::string& className, Handler handler) {
  S().handlers[className] = std::move(handler);
}

bool JavaBridge::HasClass(const std::string& className) { return S().handlers.count(className) > 0; }

std::shared_ptr<JavaObjectState> JavaBridge::NewObject(const std::string& className) {
  auto o = std::make_shared<JavaObjectState>();
  o->className = className;
  o->id = S().nextId++;
  return o;
}

// The slot reference lets the first request fill the map entry in place; later requests for the
// name return that same state, so its fields persist until Reset.
std::shared_ptr<JavaObjectState> JavaBridge::ClassState(const std::string& className) {
  auto& slot = S().classes[className];
  if (!slot) {
    slot = NewObject(className);
    slot->isClass = true;
  }
  return slot;
}

std::optional<JavaValue> JavaBridge::Invoke(JavaCall call) {
  Record r{call.className, call.member, call.isStatic, {}};
  // Recorded before the handler is looked up, so calls on unknown classes are counted too. Each
  // argument is masked as text here, while the handler still gets the original values.
  for (const auto& a : call.args) r.args.push_back(Log::Mask(JavaValueText(a)));
  S().calls.push_back(std::move(r));
  auto it = S().handlers.find(call.className);
  if (it == S().handlers.end()) {
    Log::Warning("Java bridge: unknown class " + call.className + " (" + call.member +
                 "); answering the default");
    return std::nullopt;
  }
  auto answer = it->second(call);
  // The handler comes first: a stored field is read only when the handler gave nullopt, so it
  // cannot override a handler's answer.
  if (!answer && call.isField && call.self) {
    // Fields set on the object itself.
    auto f = call.self->fields.find(call.member);
    if (f != call.self->fields.end()) return f->second;
  }
  if (!answer) {
    Log::Warning("Java bridge: " + call.className + " has no " + (call.isStatic ? "static " : "") +
                 (call.isField ? "field " : "method ") + call.member + "; answering the default");
  }
  return answer;
}

const std::vector<JavaBridge::Record>& JavaBridge::Calls() { return S().calls; }

int JavaBridge::Count(const std::string& className, const std::string& member) {
  int n = 0;
  for (const auto& r : S().calls) n += r.className == className && r.member == member ? 1 : 0;
  return n;
}

void JavaBridge::Reset() {
  // Objects still held elsewhere stay alive through their shared pointers, but the next ClassState
  // or activity request makes a new one.
  S().calls.clear();
  S().classes.clear();
  S().activity.reset();
}

}  // namespace engine
