#pragma once
// The one random source for chances and counts. Belongs to the run: made and seeded from the
// run's seed source when the run starts (game/GameRun), in the run's fixed order. Random
// bytes for key material come from the operating system's cryptographic source.
#include <cstdint>
#include <random>
#include <vector>

class PseudoRandom {
 public:
  static PseudoRandom& getInstance();
  // Makes and seeds the run's source; called by the run's start.
  static void StartRun();

  // True when a draw from 0..999 is <= limitation: 0 still succeeds once in a thousand.
  bool happen(int limitation);
  // False for <= 0, true for >= 1, else a draw from 0..999 <= withInOne * 1000 (truncated).
  bool happen(float withInOne);
  // Uniform in [0, limitation) / [min, max); the lower end when the range is empty.
  int next(int limitation);
  int next(int min, int max);
  // `count` cryptographically random bytes.
  std::vector<std::uint8_t> generateRandom(int count);

 private:
  PseudoRandom();
  int Draw1000();
  std::mt19937 random_;
};
