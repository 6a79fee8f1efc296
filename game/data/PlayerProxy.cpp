/*
 * Keeps the start and end records of a battle and the best medal per level, and forwards the mute
 * and highest-level values to the saved player. The create method fills the start record and
 * shootParam the end record; storeResult then takes the level from the first and the result and
 * phase from the second. A better medal changes the map here at once, while the saved player
 * receives a built table through the mailbox.
 */
#include "game/data/PlayerProxy.h"

#include <memory>

#include "game/core/KT/Util/AsyncTask.h"
#include "game/data/Player.h"

namespace KT::Data {

PlayerProxy::PlayerProxy() {
  kelvo::Player& player = kelvo::Player::Instance();
  _param.hand = player.GetHand();
  if (const auto& medals = player.GetLevelMedal())
    for (const kelvo::MedalData& m : *medals) levelMedalHelper[m.ID] = m;
}

std::int16_t PlayerProxy::GetMuteType() const { return kelvo::Player::Instance().GetMuteType(); }
void PlayerProxy::SetMuteType(std::int16_t value) { kelvo::Player::Instance().SetMuteType(value); }
std::int32_t PlayerProxy::GetMaxlevel() const { return kelvo::Player::Instance().GetMaxlevel(); }
void PlayerProxy::SetMaxlevel(std::int32_t value) { kelvo::Player::Instance().SetMaxlevel(value); }
std::int32_t PlayerProxy::GetMaxLevelPractice() const {
  return kelvo::Player::Instance().GetMaxLevelPractice();
}
void PlayerProxy::SetMaxLevelPractice(std::int32_t value) {
  kelvo::Player::Instance().SetMaxLevelPractice(value);
}

ShootPhase PlayerProxy::getMedal(std::int32_t levelId) const {
  auto it = levelMedalHelper.find(levelId);
  if (it == levelMedalHelper.end()) return ShootPhase::None;
  return static_cast<ShootPhase>(static_cast<std::uint16_t>(it->second.Medal) & 0xFF);
}

void PlayerProxy::create(std::int32_t arm, std::int32_t bow, std::int32_t crosshair, std::int32_t arrow,
                         std::int32_t levelId, std::int32_t hand, std::int32_t mode) {
  _param.arm_id = arm;
  _param.bow_id = bow;
  _param.crosshair_id = crosshair;
  _param.arrow_id = arrow;
  _param.choosenFieldID = levelId;
  _param.hand = static_cast<Hand>(hand);
  _param.mode = static_cast<GameMode>(mode);
  // A new battle has not made the offer yet; without this the previous battle's flag would carry
  // over.
  _param.isSupply = false;
}

void PlayerProxy::changeParam() {
  // Must come before the phase is cleared, because storeResult reads the medal from it.
  storeResult();
  _sParam.phase = ShootPhase::None;
}

void PlayerProxy::storeResult() {
  const WinOrLose result = _sParam.winLose;
  const ShootPhase phase = _sParam.phase;
  if (result != WinOrLose::Win) return;

  const std::int32_t level = _param.choosenFieldID;
  // Raised before the report below, which therefore sends a level that includes this win; winning
  // a lower level leaves it unchanged.
  if (GetMaxlevel() < level) SetMaxlevel(level);

  const auto medal = static_cast<std::int16_t>(phase);
  auto it = levelMedalHelper.find(level);
  if (it != levelMedalHelper.end()) {
    // An equal or lower medal ends here, so repeating the call for a stored result builds no
    // second table.
    if (it->second.Medal >= medal) return;
    it->second.Medal = medal;
    if (accountLevelReport()) accountLevelReport()(GetMaxlevel());
  } else {
    levelMedalHelper[level] = kelvo::MedalData{level, medal};
  }

  // The snapshot is taken here, on the main thread; the worker only reads it and publishes
  // the built table under the mailbox's lock. A save before the worker is done builds the
  // newest table itself, so the medal just won is in it either way.
  auto snapshot = std::make_shared<const std::map<std::int32_t, kelvo::MedalData>>(levelMedalHelper);
  std::shared_ptr<kelvo::MedalTableMailbox> mailbox = kelvo::Player::Instance().GetMedalMailbox();
  const std::uint64_t generation = mailbox->Request(snapshot);
  // The job holds its own shared pointers and generation, so it stays valid after this method
  // returns.
  auto job = [mailbox, snapshot, generation] {
    mailbox->Publish(generation, kelvo::MedalTableMailbox::Build(*snapshot));
  };
  if (!KT::Util::AsyncTask::Instance().RunAsync(job)) job();
}

}  // namespace KT::Data
