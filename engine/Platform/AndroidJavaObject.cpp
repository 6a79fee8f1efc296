/*
 * Packs class, member, flags, arguments and target into one request for the Java bridge, and logs
 * null targets and mistyped answers.
 */
#include "engine/Platform/AndroidJavaObject.h"

#include "engine/Core/Log.h"

namespace engine {

JavaValue detail::ToJava(const AndroidJavaObject& o) {
  // A null object travels as monostate, not as an empty pointer.
  if (o.IsNull()) return std::monostate{};
  return o.State();
}

void AndroidJavaObject::Construct(const std::string& className, std::vector<JavaValue> args) {
  state_ = JavaBridge::NewObject(className);
  JavaCall call{className, "<init>", false, false, std::move(args), state_};
  // For an unknown class the constructor call is skipped, though state_ is already set.
  if (JavaBridge::HasClass(className)) JavaBridge::Invoke(std::move(call));
}

std::optional<JavaValue> AndroidJavaObject::Run(const std::string& member, bool isStatic, bool isField,
                                                std::vector<JavaValue> args) const {
  if (!state_) {
    Log::Warning("Java bridge: " + member + " called on a null object; answering the default");
    // Convert turns nullopt into the default without a second warning.
    return std::nullopt;
  }
  return JavaBridge::Invoke({state_->className, member, isStatic, isField, std::move(args), state_});
}

void AndroidJavaObject::WarnType(const std::string& member, const char* wanted) {
  Log::Warning("Java bridge: " + member + " did not answer " + wanted + "; answering the default");
}

}  // namespace engine
