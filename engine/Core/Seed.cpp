/*
 * Hands out 64-bit seeds from one state guarded by a mutex. With a fixed seed the sequence depends
 * only on that seed and the order of calls; otherwise each call first folds the clock into the
 * state.
 */
#include "engine/Core/Seed.h"

#include <chrono>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;
std::optional<std::uint64_t> gFixed;
std::uint64_t gState = 0;

// splitmix64: spreads consecutive states into well-mixed seeds.
std::uint64_t Mix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Seed::Fix(std::uint64_t seed) {
  std::lock_guard lock(gMutex);
  gFixed = seed;
  // Restarts the sequence, so fixing the same seed again repeats it.
  gState = seed;
}

void Seed::Unfix() {
  std::lock_guard lock(gMutex);
  gFixed.reset();
}

std::optional<std::uint64_t> Seed::Fixed() {
  std::lock_guard lock(gMutex);
  return gFixed;
}

std::uint64_t Seed::Next() {
  std::lock_guard lock(gMutex);
  if (!gFixed) {
    gState ^= static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  }
  return Mix(gState);
}

}  // namespace engine
