#pragma once
// A small engine component for the shipped start scene while the game has no start-up of its
// own: counts the frames it is updated in and logs them every `every` frames (0: never) and
// when the application quits. Lives as long as its object.
#include <cstdint>
#include <string>

#include "engine/Core/Component.h"

namespace engine {

class FrameLogger : public Component {
 public:
  int every = 0;
  std::string label = "frames";

  template <class V>
  void Visit(V& v) {
    v("every", every);
    v("label", label);
  }

  std::int64_t GetFramesSeen() const { return frames_; }

  void Update() override;
  void OnApplicationQuit() override;

 private:
  std::int64_t frames_ = 0;
};

}  // namespace engine
