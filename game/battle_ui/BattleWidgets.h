#pragma once
// LEAST FORMS, until the battle HUD lands: the widgets of the battle view that the battle
// mediator and the battle view call, under their real names. They record what they were asked
// to show and show nothing (the wind indicator and the target counter only show or hide their
// object); the HUD code replaces this file.
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tween.h"
#include "game/battle_ui/CountDownStart.h"
#include "game/battle_ui/FightFloatingWordContrl.h"
#include "game/battle_ui/GameCountDown.h"
#include "game/battle_ui/TargetStateContrlUI.h"
#include "game/data/ChallengeDataDefine.h"

class ShootView;
class TargetObject;
class TargetManager;
class PlayerInfo;

// The clip widget: bullets used and in the clip.
class MagazineClipController : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void OnInit(const kelvo::ChallengeDataDefine& challenge, std::int32_t weaponType, PlayerInfo* player);
  void ShowCurrBullets(std::int32_t used, std::int32_t inClip) {
    shownUsed = used;
    shownInClip = inClip;
  }
  void OnFillBullets(std::int32_t inClip, PlayerInfo*) { filled.push_back(inClip); }
  // Adds count to the total and returns the new total.
  std::int32_t OnRewardBulltes(std::int32_t count, ShootView*) { return total += count; }
  std::int32_t total = 0, shownUsed = 0, shownInClip = 0, initedWeaponType = -1;
  std::vector<std::int32_t> filled;
};

// The score bar of a level that is not timed.
class ScoreInfo : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void Init(std::int32_t low, std::int32_t top, std::int32_t copper, std::int32_t silver, std::int32_t gold,
            std::int32_t level, bool crown) {
    bar = {low, top, copper, silver, gold, level};
    hasCrown = crown;
  }
  std::vector<std::int32_t> bar;  // low, top, copper, silver, gold, level
  bool hasCrown = false;
};

// The wind indicator: hidden until a wind worth showing is drawn.
class UIWind_Indicator : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void OnInit() { GetGameObject()->SetActive(false); }
  void showWindUI(glm::vec3 wind, glm::vec3 withBuff) {
    shownWind = wind;
    if (glm::length(withBuff) > 0.01f) GetGameObject()->SetActive(true);
  }
  glm::vec3 shownWind{0.0f};
};

// The in-battle pause controls; their quit sends the facade notification "quit".
class PauseManager : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void QuitGame();
};
