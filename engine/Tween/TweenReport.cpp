/*
 * Joins callback name and error text, as in "tween OnStart: bad value".
 */
#include "engine/Tween/TweenReport.h"

#include <string>

#include "engine/Core/Log.h"

namespace engine {

void TweenReport::Exception(const char* callback, const char* what) {
  Log::Exception(std::string("tween ") + callback + ": " + what);
}

}  // namespace engine
