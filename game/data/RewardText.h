#pragma once
// The pieces of the Level table's reward strings ("a:b:c|a:b:c"): splitting at one separator
// and strict decimal integers.
#include <cstdint>
#include <string_view>
#include <vector>

namespace rewardtext {

// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);
// A decimal integer (surrounding blanks allowed) and nothing else.
bool ParseInt(std::string_view text, std::int32_t& out);

}  // namespace rewardtext
