#pragma once
// Text helpers for the target tables' packed columns ("7&8|9", "1,2&spark,smoke", "101&102;103").
// Splits keep empty pieces, as the column formats count them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace targettext {

std::vector<std::string> Split(std::string_view text, char separator);
// A whole decimal number (optional sign, digits only, within 32 bits); nothing otherwise.
std::optional<std::int32_t> ParseInt(std::string_view text);
// A decimal float as the tables write it; nothing when the text is not one.
std::optional<float> ParseFloat(std::string_view text);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
std::string ToLower(std::string_view text);
// Every occurrence of `what` removed.
std::string RemoveAll(std::string text, std::string_view what);

}  // namespace targettext
