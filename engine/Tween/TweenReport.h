#pragma once
// Where the tween area reports a callback that threw: the engine log's exception level.
namespace engine {

class TweenReport {
 public:
  static void Exception(const char* callback, const char* what);
};

}  // namespace engine
