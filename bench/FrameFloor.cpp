/*
 * Hands out separately allocated counters through their base type, keeping the concrete class
 * local here.
 */
#include "bench/FrameFloor.h"

namespace bench {
namespace {

class Ticker final : public Ticking {
 public:
  void Update() override { ++ticks_; }

 private:
  std::int64_t ticks_ = 0;
};

}  // namespace

std::unique_ptr<Ticking> MakeTicker() { return std::make_unique<Ticker>(); }

}  // namespace bench
