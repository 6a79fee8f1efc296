#pragma once
// The game's root object. So far only the player's account of the second analytics SDK,
// which that SDK's sink sets when it starts and which stays empty otherwise; the root
// object's start-up is still to come. The account is run state: whoever tears a run down
// sets it back to null.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Sdk/TalkingData.h"

class Global : public engine::Component {
 public:
  static inline std::shared_ptr<engine::sdk::TalkingDataAccount> account;
};
