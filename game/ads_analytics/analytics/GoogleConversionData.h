#pragma once
// The app-conversion API's reply, read by field name; its ad events are not read. A member
// that is missing or null keeps its default, so an answer without errors reads as one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct GoogleConversionData {
  std::vector<std::string> errors;
  bool attributed = false;

  // Null (with the reason in `error`) for text that is not a JSON object of this form.
  static std::optional<GoogleConversionData> Read(std::string_view text, std::string* error);
};

}  // namespace kelvo
