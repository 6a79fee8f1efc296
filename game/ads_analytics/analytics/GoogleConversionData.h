#pragma once
// The app-conversion API's reply, read by field name (its ad events are not read).
#include <string>
#include <vector>

namespace kelvo {

struct GoogleConversionData {
  std::vector<std::string> errors;
  bool attributed = false;

  template <class V>
  void Visit(V& v) {
    v("errors", errors);
    v("attributed", attributed);
  }
};

}  // namespace kelvo
