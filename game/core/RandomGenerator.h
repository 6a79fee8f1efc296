#pragma once
// A replayable list of random values in [0, 1] drawn ahead from the shared xorshift generator,
// read in turn with wrap-around or by position. One per user (wind, target layout).
#include <cstdint>
#include <vector>

namespace engine::util {
class XorShift;
}

class RandomGenerator {
 public:
  RandomGenerator();

  // Draws `count` new values; the read position is kept (reads wrap at the new count).
  void Init(int count);
  // Drops the values and resets the read position.
  void Clear();
  // The value at the read position, then the position moves on with wrap-around. 0 (and an
  // error logged) when no values are drawn.
  float GetValue();
  int GetRange(int min, int max);
  float GetRange(float min, float max);
  // By position (modulo the count); the read position does not move.
  int GetRange(int index, int min, int max);

  const std::vector<float>& Values() const { return m_listValues; }
  int Index() const { return m_index; }

 private:
  std::vector<float> m_listValues;
  std::int32_t m_count = 0;
  std::int32_t m_index = 0;
  engine::util::XorShift* random_;
};
