#pragma once
// Two-letter country codes (ISO 3166-1 alpha-2, upper case) to their ISO numeric codes.
// Static; the table is built once on first use and never changes.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace kelvo {

class CountryCode {
 public:
  CountryCode() = delete;
  // The numeric code, or 0 for anything that is not an assigned code (exact match).
  static std::int32_t ToNumeric(const std::string& code);
  static const std::unordered_map<std::string, std::int32_t>& codeNums();
};

}  // namespace kelvo
