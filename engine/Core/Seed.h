#pragma once
// The one seed source of the run. Every generator that would seed itself from the clock
// asks here instead, so a setting ("seed") or a test can make the whole run repeatable.
#include <cstdint>
#include <optional>

namespace engine {

class Seed {
 public:
  // Fixes the run's seed: every later Next() derives from it in call order.
  static void Fix(std::uint64_t seed);
  // Back to clock seeding.
  static void Unfix();
  static std::optional<std::uint64_t> Fixed();
  // A fresh seed: derived from the fixed seed in call order, else from the clock.
  static std::uint64_t Next();
};

}  // namespace engine
