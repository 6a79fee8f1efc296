#include "engine/Tween/TweenReport.h"

#include <cstdio>

namespace engine {

void TweenReport::Exception(const char* callback, const char* what) {
  std::fprintf(stderr, "[exception] tween %s: %s\n", callback, what);
}

}  // namespace engine
