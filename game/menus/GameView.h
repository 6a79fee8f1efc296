#pragma once
// The view of the menu scene's root: places the level map under `Plugin` and the battle result
// panel over it, and holds the entry actions the mediator hands it. The root's first child is
// the map root. One per "Game" scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "game/data/PlayerShootParam.h"
#include "game/menus/StageWrapperData.h"
#include "game/core/RunState.h"

class CurrencyAniCtrl;
class GameBGView;
class GameMediator;

namespace KT::Data {
class PlayerProxy;
}

class GameView : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("bGView", bGView);
    v("GoSettings", GoSettings);
    v("btnSettings", btnSettings);
    v("Plugin", Plugin);
    v("currencyAniCtrl", currencyAniCtrl);
  }

  static constexpr const char* MAP_PATH = "UnPack/Challenge_Map";
  static constexpr const char* RESULT_PATH = "Unpack/BattleResultPanel";
  static constexpr const char* MATE_FUNCTION_UNLOCK = "MATE_FUNCTION_UNLOCK";

  void Awake() override;

  void showLevels(const std::vector<StageWrapperData>& levels);
  void showWinOrlose(KT::Data::PlayerProxy* proxy, engine::Action<> job);
  void LevelloadFinished(engine::GameObject* loaded);
  // The same with the other map form (MapView1, per-page pictures and the walking sign).
  void LevelloadFinished1(engine::GameObject* loaded);
  void loadFinished(engine::GameObject* loaded);
  // Enters a level with the right hand (ignored while another entry runs).
  void DoJobPractice(std::int32_t level);
  void GetAllWeapon();
  void showOrHideFullSettins();

  std::vector<StageWrapperData> mChallenge;
  KT::Data::PlayerShootParam mParam;
  // The scene's background: its win or lose picture while a result is shown.
  engine::Ref<GameBGView> bGView;
  engine::Ref<engine::GameObject> GoSettings;
  engine::Ref<engine::Button> btnSettings;
  engine::Ref<engine::Transform> Plugin;
  engine::Action<StageWrapperData*> worker;
  engine::Action<std::int32_t> workerForPractice;
  // The map's component once the map is made (the level map pages).
  engine::Ref<engine::Component> challengeView;
  engine::Ref<engine::Component> challengeView1;
  // The coin fly-in the map's cells play at the level just played.
  engine::Ref<CurrencyAniCtrl> currencyAniCtrl;
  engine::Action<> enterLevelJob;
  GameMediator* mGameMediator = nullptr;
  std::int32_t currLevel = 0;
  KT::Data::PlayerProxy* pProxy_ = nullptr;
  KT::Data::PlayerProxy* pProxy = nullptr;

  // Whether the next battle sets up wind; the battle view takes it over when it is made.
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    bool IsOpenWindEnter = true;
  };
  static bool& IsOpenWindEnter() { return RunState::Get<RunValues>().IsOpenWindEnter; }
};
