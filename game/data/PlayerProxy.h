#pragma once
// The battle records: the start record of the battle being played or played last, its end
// record, and the best medal of every level (the in-memory master of the saved medal table).
// Registered once in the data core and alive for the run; main thread, except the medal
// table's copy into the saved player, which runs on the worker thread.
#include <cstdint>
#include <functional>
#include <map>

#include "game/data/IModelNetwork.h"
#include "game/data/MedalData.h"
#include "game/data/PlayerParameter.h"
#include "game/data/PlayerShootParam.h"
#include "game/core/RunState.h"

namespace KT::Data {

class PlayerProxy : public IModelNetwork {
 public:
  // Reads the saved hand and medal table (this makes the saved player, which loads the file).
  PlayerProxy();

  std::map<std::int32_t, kelvo::MedalData> levelMedalHelper;
  ShootPhase forBGPhase = ShootPhase::None;

  PlayerParameter param() const { return _param; }
  Hand curHand() const { return _param.hand; }
  PlayerShootParam shootParam() const { return _sParam; }
  void shootParam(const PlayerShootParam& value) { _sParam = value; }
  std::int16_t GetMuteType() const;
  void SetMuteType(std::int16_t value);
  std::int32_t GetMaxlevel() const;
  void SetMaxlevel(std::int32_t value);
  std::int32_t GetMaxLevelPractice() const;
  void SetMaxLevelPractice(std::int32_t value);
  // The level's recorded medal (its low byte); None when the level has none.
  ShootPhase getMedal(std::int32_t levelId) const;
  const std::map<std::int32_t, kelvo::MedalData>& GetLevelMedal() const { return levelMedalHelper; }

  // Writes the start record; the end record is left as it is.
  void create(std::int32_t arm, std::int32_t bow, std::int32_t crosshair, std::int32_t arrow,
              std::int32_t levelId, std::int32_t hand, std::int32_t mode);
  void SetIsSupplyParam(bool value) { _param.isSupply = value; }
  // Applies a finished battle: clears the stored phase; on a win raises the highest level and
  // records a better medal, whose table is then copied into the saved player on the worker
  // (on the main thread when the worker refuses).
  void changeParam();
  // The same for a result the settlement has just shown, which stays stored (changeParam
  // follows later and then finds nothing new).
  void storeResult();

  // Reports the highest level to the analytics account when a medal improves; unset until the
  // analytics side installs it.
  // What the class keeps for the run (reached through the accessor below).
  struct RunValues {
    std::function<void(std::int32_t level)> accountLevelReport;
  };
  static std::function<void(std::int32_t level)>& accountLevelReport() { return RunState::Get<RunValues>().accountLevelReport; }

 private:
  PlayerParameter _param;
  PlayerShootParam _sParam;
};

}  // namespace KT::Data
