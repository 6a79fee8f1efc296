#pragma once
// The menu overlay laid over a loaded battlefield: it holds the level wheel and the start
// button. Made once from "Prefabs/UI/LevelSelecter" under the panel manager's Overlay layer and
// reused for the run (made again only when its object was destroyed); shown after every battle
// load, hidden at the start of play. Its statics are reset with the run.
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "game/core/RunState.h"

class LevelSelecter : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("btn_start", btn_start);
  }

  static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/LevelSelecter";

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Makes the overlay when it is missing, shows it and returns its component (null when it
  // cannot be made: no panel manager or no template, logged).
  static LevelSelecter* ShowLevelSelecter();
  static void HidLevelSelecter();
  static LevelSelecter* CreateLevelSelecter();

  // The start button: the roller, unless a timed level's reward was already collected.
  void OpenRoller();
  // The start of play (subscribed to GlobalDataSource's start-battle event).
  void ClickStart();

  engine::Ref<engine::Button> btn_start;

  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    engine::Ref<engine::GameObject> gameObject{};
    engine::Ref<LevelSelecter> instance{};
    bool IsAutoEnter = false;
  };
  static engine::Ref<engine::GameObject>& gameObject() { return RunState::Get<RunValues>().gameObject; }
  static engine::Ref<LevelSelecter>& instance() { return RunState::Get<RunValues>().instance; }
  // Set by a replay: the next showing starts play at once, without menu, roller or fade.
  static bool& IsAutoEnter() { return RunState::Get<RunValues>().IsAutoEnter; }


 private:
  bool subscribed_ = false;
};
