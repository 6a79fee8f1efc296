#pragma once
// What a battle is started with (a value record, copied whenever it is read).
#include <cstdint>

#include "game/data/BattleEnums.h"
#include "game/data/Hand.h"

namespace KT::Data {

struct PlayerParameter {
  std::int32_t arm_id = 0;
  std::int32_t bow_id = 0;
  std::int32_t crosshair_id = 0;
  std::int32_t arrow_id = 0;
  std::int32_t choosenFieldID = 0;  // level id
  Hand hand = Hand::LeftHand;
  GameMode mode = GameMode::Watch;
  bool isSupply = false;  // the out-of-bullets offer was made in this battle

  bool operator==(const PlayerParameter&) const = default;
};

}  // namespace KT::Data
