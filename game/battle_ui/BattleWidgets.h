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
#include "game/battle_ui/ComboItem.h"
#include "game/battle_ui/MagazineClipController.h"
#include "game/battle_ui/ScoreInfo.h"
#include "game/battle_ui/UIWind_Indicator.h"
#include "game/data/ChallengeDataDefine.h"

class ShootView;
class TargetObject;
class TargetManager;
class PlayerInfo;

// The battle's target counter: one sign per real target of the wave.
class TargetStateContrlUI : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  // Marks that target's sign as destroyed.
  void OnTargetDie(TargetObject* target);
  // Shows "{0}/{1}" with the round's real target count.
  void SetTargetCount(const TargetManager*, std::int32_t round) { countedRounds.push_back(round); }
  void OnWaveInit(const TargetManager&, std::int32_t round) { initedWaves.push_back(round); }
  float ReadyTime() const { return 0.0f; }
  void PauseReadyAni(bool) {}
  std::vector<engine::Ref<TargetObject>> diedTargets;
  std::vector<std::int32_t> countedRounds, initedWaves;
};

// Floating words and logos over the battle view.
class FightFloatingWordContrl : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  // Flies a target logo from the hit point to the score view's crown info.
  void FloatingTargetLogo(ShootView*, glm::vec3 hitPosition) { logoPositions.push_back(hitPosition); }
  std::vector<glm::vec3> logoPositions;
  std::vector<engine::Ref<ComboItem>> comboItemList;  // idle combo tips
};

// The level timer's display: seconds left and the bar's remaining share.
class GameCountDown : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void OnCountDown(float secondsLeft, float shareLeft) {
    lastSeconds = secondsLeft;
    lastShare = shareLeft;
  }
  float lastSeconds = 0.0f, lastShare = 1.0f;
};

// The start countdown of a timed level.
class CountDownStart : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  // A delayed call after delay that does nothing; its handle.
  engine::TweenHandle PlayCountDownAni(float delay) { return engine::Tween::DelayedCall(delay, engine::Action<>([] {})); }
  float GetAniLength() const { return 0.0f; }
  void PauseAni(bool) {}
  // The action through a delayed call of 0 s.
  void OnTimeOut(engine::Action<> action) { engine::Tween::DelayedCall(0.0f, std::move(action)); }
  void OnSettle() { settled = true; }
  bool settled = false;
};

// The in-battle pause controls; their quit sends the facade notification "quit".
class PauseManager : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void QuitGame();
};
