#pragma once
// The floor of the frame benches: one virtual Update per object, the objects allocated one
// by one as components are. The objects' class is defined in FrameFloor.cpp, another
// translation unit, so the calls cannot be inlined or devirtualized: each is a real
// indirect call, as the engine's own calls of a component's Update are.
#include <cstdint>
#include <memory>

namespace bench {

class Ticking {
 public:
  virtual ~Ticking() = default;
  virtual void Update() = 0;
};

std::unique_ptr<Ticking> MakeTicker();

}  // namespace bench
