/*
 * Keeps one process-wide list of lines, created on first use, and joins it into readable text.
 */
#include "support/CallbackRecorder.h"

namespace testsupport {

std::vector<std::string>& Journal::Lines() {
  static std::vector<std::string> lines;
  return lines;
}

std::string Journal::Text() {
  std::string out;
  for (const auto& l : Lines()) {
    if (!out.empty()) out += ", ";
    out += l;
  }
  return out;
}

}  // namespace testsupport
