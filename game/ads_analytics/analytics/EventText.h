#pragma once
// Texts of analytics events: pieces joined into one name or value, numbers in decimal and
// flags as "True" or "False" (the services' spelling of booleans).
#include <cstdint>
#include <string>
#include <type_traits>

namespace kelvo::event_text {

inline const char* TrueFalse(bool b) { return b ? "True" : "False"; }

inline void Append(std::string& out, const char* piece) { out.append(piece); }
inline void Append(std::string& out, const std::string& piece) { out.append(piece); }
inline void Append(std::string& out, bool flag) { out.append(TrueFalse(flag)); }
template <class N, class = std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>>>
void Append(std::string& out, N number) {
  out.append(std::to_string(number));
}

template <class... P>
std::string Join(const P&... pieces) {
  std::string out;
  (Append(out, pieces), ...);
  return out;
}

}  // namespace kelvo::event_text
