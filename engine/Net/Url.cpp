/*
 * Builds and inspects URL text without parsing a whole URL. BuildQuery runs each name and value
 * through Escape, so the '&' and '=' it adds itself are the only bare separators.
 */
#include "engine/Net/Url.h"

#include <cctype>

namespace engine::net {

std::string Url::Escape(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first: a space, 0x20, becomes "%20".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string Url::BuildQuery(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += Escape(name);
    out += '=';
    out += Escape(value);
  }
  return out;
}

std::string Url::Scheme(std::string_view url) {
  auto colon = url.find("://");
  // "mailto:x" has no "://", so it yields an empty string.
  if (colon == std::string_view::npos) return {};
  std::string s(url.substr(0, colon));
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace engine::net
