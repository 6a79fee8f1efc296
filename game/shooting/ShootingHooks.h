#pragma once
// The battle's calls up to the level flow of the menus and the battle UI's settle panels,
// filled by the game's run start (GameRun::WireLayers); see game/core/LayerHooks.h.
#include <cstdint>
#include <functional>

#include "engine/Core/Action.h"
#include "game/core/LayerHooks.h"
#include "game/data/PlayerShootParam.h"

class ShootView;
namespace KT::Data {
class PlayerProxy;
}

struct ShootingHooks {
  // The menu's wind entry, read once by a new battle view (and set back to on).
  std::function<bool()> takeWindEntry;
  // The view's own settle panels, each a fresh instance of its template handed the view, the
  // result (or the battle records) and the leave callback.
  std::function<void(ShootView& view, const KT::Data::PlayerShootParam& result, engine::Action<> callback)>
      settleOfWin, settleOfCrown;
  std::function<void(ShootView& view, KT::Data::PlayerProxy* records, engine::Action<> callback)> openFail;
  // The timed level's settlement ("UnPack/CountDowSettle") handed the view and the result.
  std::function<void(ShootView& view, const KT::Data::PlayerShootParam& result)> countdownSettle;
  // The view's guide ("UnPack/Guide"), made under the view when the field runs its guide.
  std::function<void(ShootView& view)> createGuidePanel;
  // The level flow's flag: crown levels settle by the newer crown settlement.
  std::function<bool()> newCrownSettle;
  // Whether the aim-preparation ring shows at field `level`.
  std::function<bool(std::int32_t level)> showPrepareProgress;
  // The battle view's start: the menus' currency of the battle is settled.
  std::function<void()> handleTempCurrency;
  // The shooter's leaving: the level wheel of the menus opens.
  std::function<void()> showLevelSelecter;
};

// The level flow's newer crown settlement flag; off without the run's table.
inline bool NewCrownSettle() {
  ShootingHooks* hooks = FindHooks<ShootingHooks>();
  return hooks && hooks->newCrownSettle && hooks->newCrownSettle();
}
