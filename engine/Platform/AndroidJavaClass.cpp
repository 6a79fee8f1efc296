/*
 * Takes the class's state from the bridge; no constructor is called.
 */
#include "engine/Platform/AndroidJavaClass.h"

namespace engine {

AndroidJavaClass::AndroidJavaClass(const std::string& className) {
  state_ = JavaBridge::ClassState(className);
}

}  // namespace engine
