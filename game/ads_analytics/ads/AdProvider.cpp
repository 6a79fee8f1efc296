/*
 * Turns texts into typed arguments and calls ad event handlers by name. InvokeEvent looks the name
 * up in events_, and the stored closure runs the Read functions before the handler, so one bad
 * text stops the whole call. The Read functions here write their output only on success.
 */
#include "game/ads_analytics/ads/AdProvider.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/Core/Log.h"

namespace kelvo {

namespace {
// The whole text must be the number: no blanks, no trailing characters.
template <class T>
bool ReadNumber(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a leading minus but no plus, so one plus is stepped over: "+7" reads as 7,
  // while "+" alone leaves nothing and is refused.
  if (first != last && *first == '+') ++first;
  T value{};
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) return false;
  out = value;
  return true;
}

// b must be in lower case, since only a is lowered. The final test refuses prefixes: "tru" does
// not match "true".
bool SameLetters(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return i == a.size() && !b[i];
}
}  // namespace

bool EventArgText<std::int32_t>::Read(const std::string& text, std::int32_t& out) {
  return ReadNumber(text, out);
}

bool EventArgText<float>::Read(const std::string& text, float& out) {
  float value = 0;
  // from_chars also accepts "inf" and "nan"; they are refused here.
  if (!ReadNumber(text, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool EventArgText<bool>::Read(const std::string& text, bool& out) {
  if (SameLetters(text, "true")) {
    out = true;
    return true;
  }
  if (SameLetters(text, "false")) {
    out = false;
    return true;
  }
  return false;
}

bool AdProvider::InvokeEvent(const std::string& funcName, const std::vector<std::string>& strArgs) {
  auto it = events_.find(funcName);
  if (it == events_.end()) {
    engine::Log::Error("InvokeEvent: no ad event handler named \"" + funcName + "\"; nothing called");
    return false;
  }
  if (!it->second(strArgs)) {
    engine::Log::Error("InvokeEvent: the arguments of \"" + funcName +
                       "\" are missing or do not parse; nothing called");
    return false;
  }
  return true;
}

}  // namespace kelvo
