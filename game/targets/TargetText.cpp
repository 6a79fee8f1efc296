/*
 * Cuts, parses and compares short pieces of text without keeping any state. Both parsers accept a
 * piece only when it is used up to its last character and return nothing otherwise, which lets a
 * caller tell a malformed piece from a real 0.
 */
#include "game/targets/TargetText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace targettext {

// The rest after the last separator is added even when empty, so there is one piece more than
// there are separators: "" gives one empty piece, "7&" gives "7" and "".
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t cut = text.find(separator, start);
    if (cut == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, cut - start));
    start = cut + 1;
  }
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (digits == text.size()) return std::nullopt;
  for (std::size_t i = digits; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  // std::from_chars reads a minus sign but rejects a plus.
  if (text[0] == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow is caught here: "2147483648" passes the digit check but does not fit 32 bits.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // strtof needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string RemoveAll(std::string text, std::string_view what) {
  // An empty `what` would be found again at the same place without shortening the text, and the
  // loop would not end.
  if (what.empty()) return text;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
  return text;
}

}  // namespace targettext
