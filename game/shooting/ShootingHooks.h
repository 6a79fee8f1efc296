#pragma once
// The battle view's calls up to the menus' flags and the battle UI's settle panels, filled by
// the game's run start (GameRun::WireLayers); see game/core/LayerHooks.h.
#include <functional>

#include "engine/Core/Action.h"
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
};
