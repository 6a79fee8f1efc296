#pragma once
// Stamina: at most five points, one regained every 1800 s of wall-clock time, also while the
// game is closed. The component on the root object (added when the root is made at start-up)
// regenerates it and publishes the value and a minutes:seconds countdown to
// the next point every frame. Spending and refill screens change it through the two static
// values (with kelvo::Player::hp and the preference "CURR_TIMESTAMP"); both are reset with the
// run. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "game/core/RunState.h"

class PhysicalContrl : public engine::Component {
 public:
  static constexpr std::int32_t times = 1800;  // seconds per point

  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    std::int32_t physicalVaule = 0;
    std::int32_t preTimeStamp = 0;
  };
  static std::int32_t& physicalVaule() { return RunState::Get<RunValues>().physicalVaule; }
  // Start of the running interval, in KT::Util::Utils::GetCurrentTimeUnix seconds.
  static std::int32_t& preTimeStamp() { return RunState::Get<RunValues>().preTimeStamp; }

  template <class V>
  void Visit(V&) {}

  static std::int32_t intervals() { return times; }
  // The run's start: the two statics from the saved counter and stamp, so that stamina read
  // before the component's first frame is the saved one, not 0.
  static void StartRun();
  // Seconds since the stamp; never negative, so a clock set back cannot take stamina away.
  static std::int32_t Elapsed(std::int32_t now);

  void Start() override;
  void Update() override;
  void Init();

  std::string countDown_text;
  std::int32_t currRedundant = 0;
  bool isShow = false;
  bool isCountDown = false;
  // (stamina, countdown text, countdown shown)
  std::vector<engine::Action<std::int32_t, std::string, bool>> OnChange;
  std::int32_t mIncreaseParam = 0;

 private:
  engine::Routine CountDown(std::int32_t seconds);
};
