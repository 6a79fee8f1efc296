#pragma once
// The resource loader's two request counters; the run makes it and nothing updates it yet.
#include <cstdint>

#include "game/core/Singleton.h"

class GameResLoader : public Singleton<GameResLoader> {
 public:
  std::int32_t CurReqCount = 0;
  std::int32_t CurInitCount = 0;

 private:
  friend class Singleton<GameResLoader>;
  GameResLoader() = default;
};
