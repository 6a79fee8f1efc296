/*
 * Passes the record through JsonUtility both ways; a failed parse becomes a default record instead
 * of an error.
 */
#include "game/data/PlayerData.h"

#include "engine/Storage/JsonUtility.h"

namespace KT::Data {

PlayerData PlayerData::ParseFrom(std::string_view text) {
  return engine::JsonUtility::FromJson<PlayerData>(text).value_or(PlayerData{});
}

std::string PlayerData::ToString() const { return engine::JsonUtility::ToJson(*this); }

}  // namespace KT::Data
