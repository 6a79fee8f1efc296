#pragma once
// URL text helpers: percent-encoding of query and form values.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

class Url {
 public:
  // Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
  static std::string Escape(std::string_view text);
  // "a=1&b=2" with names and values escaped, in the given order.
  static std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& fields);
  // The scheme in lower case ("http", "file"), empty when there is none.
  static std::string Scheme(std::string_view url);
};

}  // namespace engine::net
