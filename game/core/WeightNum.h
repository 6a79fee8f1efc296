#pragma once
// A weighted pick: each datum is chosen with a chance proportional to its weight (weights
// count in whole numbers).
#include <cstdint>
#include <vector>

class WeightNum {
 public:
  void InitData(std::vector<float> datas, std::vector<float> weights);
  // Sum of the weights, each truncated to a whole number first.
  static std::int32_t GetTotal(const std::vector<float>& list);
  // Draws r in [1, Total] and returns the datum at the first index whose running weight sum
  // reaches r; the first datum when none does; 0 (logged) when there is no datum.
  float GetData() const;

  std::vector<float> Data;
  std::vector<float> Weights;
  std::int32_t Lenght = 0;
  float Total = 0;
};
