/*
 * Serves draws from one Mersenne Twister seeded once at construction, so each result depends on
 * the draws made before it. StartRun must come before getInstance, which only finds the object.
 * generateRandom leaves the twister's sequence untouched.
 */
#include "game/core/PseudoRandom.h"

#include <random>

#include "engine/Core/Seed.h"
#include "game/core/RunService.h"

PseudoRandom& PseudoRandom::getInstance() { return RunService<PseudoRandom>(); }

void PseudoRandom::StartRun() { engine::Run::Own(std::unique_ptr<PseudoRandom>(new PseudoRandom())); }

PseudoRandom::PseudoRandom() : random_(static_cast<std::mt19937::result_type>(engine::Seed::Next())) {}

int PseudoRandom::Draw1000() { return std::uniform_int_distribution<int>(0, 999)(random_); }

bool PseudoRandom::happen(int limitation) { return Draw1000() <= limitation; }

bool PseudoRandom::happen(float withInOne) {
  if (withInOne <= 0) return false;
  if (withInOne >= 1) return true;
  // For 0.25 the limit is 250, so the 251 draws from 0 to 250 succeed.
  return Draw1000() <= static_cast<int>(withInOne * 1000);
}

int PseudoRandom::next(int limitation) { return next(0, limitation); }

int PseudoRandom::next(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1: next(3, 6) gives 3, 4 or 5.
  return std::uniform_int_distribution<int>(min, max - 1)(random_);
}

std::vector<std::uint8_t> PseudoRandom::generateRandom(int count) {
  std::vector<std::uint8_t> bytes(count > 0 ? static_cast<std::size_t>(count) : 0);
  std::random_device device;  // the operating system's cryptographic source
  for (auto& b : bytes) b = static_cast<std::uint8_t>(device() & 0xFFu);
  return bytes;
}
