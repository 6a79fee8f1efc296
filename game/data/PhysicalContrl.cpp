/*
 * Regenerates stamina from a saved value and a saved time stamp. StartRun loads both into the
 * run's statics, Init credits the points earned since the stamp, and Update keeps one CountDown
 * coroutine going while stamina is below the standard. CountDown completes a point, moves the
 * stamp and saves the new value.
 */
#include "game/data/PhysicalContrl.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/core/KT/Util/Utils.h"
#include "game/core/Startup/Global.h"
#include "game/data/Player.h"

BOLTMERE_REGISTER_COMPONENT(PhysicalContrl, "PhysicalContrl")

namespace {

std::int32_t Now() { return KT::Util::Utils::GetCurrentTimeUnix(); }

// Writes the run's stamp and the preference together, so a restart measures from the same moment.
void StampNow() {
  PhysicalContrl::preTimeStamp() = Now();
  engine::PlayerPrefs::SetInt(Global::timeStampChange, PhysicalContrl::preTimeStamp());
}

}  // namespace

std::int32_t PhysicalContrl::Elapsed(std::int32_t now) {
  // The subtraction is done in 64 bits so it cannot overflow; stamp 1000 and now 400 give -600,
  // clamped to 0.
  const std::int64_t seconds = std::int64_t{now} - preTimeStamp();
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, INT32_MAX));
}

void PhysicalContrl::StartRun() {
  physicalVaule() = kelvo::Player::HasInstance() ? kelvo::Player::Instance().GetHp() : 0;
  preTimeStamp() = engine::PlayerPrefs::HasKey(Global::timeStampChange)
                       ? engine::PlayerPrefs::GetInt(Global::timeStampChange)
                       : 0;
}

void PhysicalContrl::Start() { Init(); }

void PhysicalContrl::Init() {
  kelvo::Player& player = kelvo::Player::Instance();
  physicalVaule() = player.GetHp();
  if (engine::PlayerPrefs::HasKey(Global::timeStampChange)) {
    preTimeStamp() = engine::PlayerPrefs::GetInt(Global::timeStampChange);
  } else {
    StampNow();
  }
  // With 2 points saved and a stamp 4000 s old, 4000 / 1800 adds 2 and c is 4.
  const std::int64_t c = std::int64_t{physicalVaule()} + Elapsed(Now()) / times;
  if (c < Global::physicalStandard) {
    // The saved value and the stamp move only when the next point completes, so a later start
    // counts the same intervals again from the same stamp and value.
    physicalVaule() = static_cast<std::int32_t>(c);
    isShow = true;
  } else {
    physicalVaule() = Global::physicalStandard;
    StampNow();
    player.SetHp(Global::physicalStandard);
    isShow = false;
  }
}

void PhysicalContrl::Update() {
  isShow = physicalVaule() < Global::physicalStandard;
  // Only the unfinished interval is waited for: 4000 s since the stamp leaves 1800 - 400 = 1400 s.
  // An exact multiple gives a full 1800, never 0.
  if (!isCountDown && isShow) StartCoroutine(CountDown(times - Elapsed(Now()) % times));
  // Iterates over a copy, so a listener may change OnChange during the call.
  for (const auto& listener : std::vector(OnChange)) listener(physicalVaule(), countDown_text, isShow);
}

engine::Routine PhysicalContrl::CountDown(std::int32_t seconds) {
  isCountDown = true;
  for (;;) {
    while (seconds > 0 && physicalVaule() < Global::physicalStandard) {
      char text[16];
      std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
      countDown_text = text;
      co_await engine::WaitForSeconds{1.0f};
      --seconds;
    }
    ++physicalVaule();
    StampNow();
    const bool more = physicalVaule() < Global::physicalStandard;
    // Stamina refilled elsewhere during the wait also ends the inner loop; the extra point is cut
    // back here before it is saved.
    if (!more) {
      isShow = false;
      isCountDown = false;
      physicalVaule() = Global::physicalStandard;
    }
    kelvo::Player::Instance().SetHp(physicalVaule());
    if (!more) co_return;
    seconds = times;
  }
}
