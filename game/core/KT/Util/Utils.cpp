/*
 * Bodies of the plain helpers: a JSON shape test, a conditional throw and two time conversions
 * using the device's UTC offset.
 */
#include "game/core/KT/Util/Utils.h"

#include "engine/Platform/Clock.h"

namespace KT::Util {

bool Utils::checkJsonFormat(const std::string* text) {
  if (!text || text->empty()) return false;
  // Only the two end characters count: "{x}" passes, "{} " with a trailing space fails.
  return text->front() == '{' && text->back() == '}';
}

void Utils::Assert(bool flag, const std::string& message) {
  if (flag) throw KTException("obj is null." + message);
}

std::int32_t Utils::GetCurrentTimeUnix() {
  // With offset 120, 10,000,000 ms gives 10,000 - 7,200 = 2,800.
  const std::int64_t seconds = engine::Clock::UtcNowMs() / 1000 - std::int64_t{engine::Clock::LocalOffsetMinutes()} * 60;
  return static_cast<std::int32_t>(seconds);
}

std::chrono::system_clock::time_point Utils::GetUnixDateTime(std::int64_t seconds) {
  return std::chrono::system_clock::time_point(
      std::chrono::seconds(std::int64_t{engine::Clock::LocalOffsetMinutes()} * 60 + seconds));
}

}  // namespace KT::Util
