#pragma once
// The bridge to Android's Java classes, answered by stand-ins registered per class name.
// The built-in stand-ins cover what the game reaches: the engine's player class (static
// "currentActivity"), the activity (system service "vibrator", content resolver), the
// vibrator, the secure settings ("android_id"), and the makers' helper classes for the app
// and OS versions, the user agent, the banner and the blacklist; their answers come from
// the settings ("android.*"). A call on an unknown class or method, or with an answer of
// another type, logs a warning and gives the type's default. Every call is recorded.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Platform/JavaValue.h"

namespace engine {

struct JavaCall {
  std::string className;
  std::string member;
  bool isStatic = false;
  bool isField = false;  // a field read rather than a method call
  std::vector<JavaValue> args;
  std::shared_ptr<JavaObjectState> self;  // the object (or the class state for statics)
};

class JavaBridge {
 public:
  static constexpr const char* PLAYER_CLASS = "engine.player.GamePlayer";

  // Answers calls on one class; nullopt means "no such method" (warned about).
  using Handler = std::function<std::optional<JavaValue>(JavaCall&)>;
  static void RegisterClass(const std::string& className, Handler handler);
  static bool HasClass(const std::string& className);

  // Runs a call through the class's stand-in; nullopt (warned) when unknown.
  static std::optional<JavaValue> Invoke(JavaCall call);
  static std::shared_ptr<JavaObjectState> NewObject(const std::string& className);
  static std::shared_ptr<JavaObjectState> ClassState(const std::string& className);

  struct Record {
    std::string className, member;
    bool isStatic;
    std::vector<std::string> args;
  };
  static const std::vector<Record>& Calls();
  static int Count(const std::string& className, const std::string& member);
  // Clears the record and the objects' state; stand-ins stay registered.
  static void Reset();
};

}  // namespace engine
