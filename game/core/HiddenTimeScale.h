#pragma once
// The time scale the game had when an outside screen (the social SDK's) hid it: the game is
// frozen while hidden and gets that value back when it shows again, so a paused battle stays
// paused. A plain member of whoever handles the SDK's hide callback.
#include <optional>

#include "engine/Core/Time.h"

class HiddenTimeScale {
 public:
  void OnHide(bool isGameShown) {
    if (!isGameShown) {
      // A second hide without a show in between keeps the first saved value (it would be 0).
      if (!saved_) saved_ = engine::Time::GetTimeScale();
      engine::Time::SetTimeScale(0);
      return;
    }
    engine::Time::SetTimeScale(saved_.value_or(1.0f));
    saved_.reset();
  }

 private:
  std::optional<float> saved_;
};
