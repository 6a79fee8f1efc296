/*
 * Fills a list from the shared generator and then serves values from it, so reads draw nothing
 * new. GetValue and the GetRange overloads without an index advance one common read position; the
 * indexed one leaves it alone.
 */
#include "game/core/RandomGenerator.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Util/XorShift.h"

namespace {
int PositiveMod(std::int64_t value, std::size_t count) {
  const auto n = static_cast<std::int64_t>(count);
  // Adding n makes negative remainders positive: -1 with 5 values gives 4. The count must not be
  // 0, so callers check for an empty list first.
  return static_cast<int>(((value % n) + n) % n);
}
}  // namespace

RandomGenerator::RandomGenerator() : random_(&engine::util::XorShift::Shared()) {}

void RandomGenerator::Init(int count) {
  m_count = count;
  m_listValues.clear();
  for (int i = 0; i < count; ++i) m_listValues.push_back(random_->NextSingle());
}

void RandomGenerator::Clear() {
  m_listValues.clear();
  m_index = 0;
}

float RandomGenerator::GetValue() {
  if (m_listValues.empty()) {
    engine::Log::Error("RandomGenerator: no values drawn (Init first); returning 0");
    return 0;
  }
  // Init keeps the position, which may lie past the end of a shorter new list, so it is wrapped
  // before the read.
  m_index = PositiveMod(m_index, m_listValues.size());
  const float value = m_listValues[static_cast<std::size_t>(m_index)];
  m_index = PositiveMod(static_cast<std::int64_t>(m_index) + 1, m_listValues.size());
  return value;
}

int RandomGenerator::GetRange(int min, int max) {
  // Floor rounds downwards for negative ranges too: 0.25 between -2 and 0 gives -1.5, hence -2. A
  // value of exactly 1 gives max itself.
  return static_cast<int>(std::floor(static_cast<double>(GetValue()) * (static_cast<double>(max) - min) + min));
}

float RandomGenerator::GetRange(float min, float max) { return (max - min) * GetValue() + min; }

int RandomGenerator::GetRange(int index, int min, int max) {
  if (m_listValues.empty()) {
    engine::Log::Error("RandomGenerator: no values drawn (Init first); returning 0");
    return 0;
  }
  const float value = m_listValues[static_cast<std::size_t>(PositiveMod(index, m_listValues.size()))];
  return static_cast<int>(std::floor(static_cast<double>(value) * (static_cast<double>(max) - min) + min));
}
