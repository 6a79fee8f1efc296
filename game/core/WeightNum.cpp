/*
 * Picks a datum by walking running weight sums up to a random draw. Total, the draw's upper bound,
 * is computed in InitData, so editing Weights directly leaves it stale.
 */
#include "game/core/WeightNum.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"

void WeightNum::InitData(std::vector<float> datas, std::vector<float> weights) {
  Data = std::move(datas);
  Weights = std::move(weights);
  Lenght = static_cast<std::int32_t>(Weights.size());
  Total = static_cast<float>(GetTotal(Weights));
}

std::int32_t WeightNum::GetTotal(const std::vector<float>& list) {
  std::int32_t total = 0;
  for (float w : list) total += static_cast<std::int32_t>(std::trunc(w));
  return total;
}

float WeightNum::GetData() const {
  if (Data.empty()) {
    engine::Log::Error("WeightNum: no data to pick from; returning 0");
    return 0;
  }
  const float r = engine::Random::Range(1.f, Total);
  float sum = 0;
  for (std::size_t i = 0; i < Weights.size() && i < Data.size(); ++i) {
    sum += Weights[i];
    // Weights 2 and 3 give sums 2 and 5, so r = 2.5 picks the second datum.
    if (r <= sum) return Data[i];
  }
  return Data[0];
}
