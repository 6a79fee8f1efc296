/*
 * Sends each line to the test sink if one is set, otherwise to stderr.
 */
#include "game/data/DataLog.h"

#include <cstdio>
#include <utility>

namespace kelvo::datalog {

namespace {
Sink& TestSink() {
  // Built on first call, so logging works even during static initialization.
  static Sink sink;
  return sink;
}
}  // namespace

void SetSinkForTest(Sink sink) { TestSink() = std::move(sink); }

void Error(const std::string& text) {
  // An empty Sink tests false, so setting one restores stderr.
  if (TestSink()) return TestSink()("error", text);
  std::fprintf(stderr, "[error] %s\n", text.c_str());
}

void Warning(const std::string& text) {
  if (TestSink()) return TestSink()("warning", text);
  std::fprintf(stderr, "[warning] %s\n", text.c_str());
}

}  // namespace kelvo::datalog
