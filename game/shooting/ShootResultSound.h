#pragma once
// LEAST FORM, until the shot hand-off lands: the score voices after a shot. It plays nothing
// yet; the hand-off code replaces this file.
#include <cstdint>
#include <memory>

#include "game/data/Statistic.h"

class ShootResultSound {
 public:
  // The voice of the shot's ring score (or of its hit count), by the shot log.
  static void PlayScoreSounds(const std::shared_ptr<Statistic>&, std::int32_t /*hits*/,
                              std::int32_t /*total*/) {}
};
