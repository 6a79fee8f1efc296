#pragma once
// The battle view's widgets, one header for their callers: each lives in its own file; the
// pause quit is still a least form here.
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Button.h"
#include "game/shooting/ComboItem.h"
#include "game/shooting/CountDownStart.h"
#include "game/shooting/FightFloatingWordContrl.h"
#include "game/shooting/GameCountDown.h"
#include "game/shooting/MagazineClipController.h"
#include "game/shooting/ScoreInfo.h"
#include "game/shooting/TargetStateContrlUI.h"
#include "game/shooting/UIWind_Indicator.h"
#include "game/data/ChallengeDataDefine.h"

class ShootView;
class TargetObject;
class TargetManager;
class PlayerInfo;


// The in-battle pause button: its tap (and the touch tips' quit hook) sends the facade
// notification "quit", which opens the quit dialog. `btn` is the button on its own object,
// bound on the first frame.
class PauseManager : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("btn", btn);
  }
  void Start() override;
  void QuitGame();

  engine::Ref<engine::Button> btn;
};
