#pragma once
// The menu scene's mediator, made by the Game plug on "UnPack/GameRootNew" and alive as long
// as the scene: on each "ready" it shows the finished battle's result when the shot results
// carry a medal phase, else the level map; it owns the map's level list and the entry jobs
// that build the battle records and load the chosen level (which leaves the scene).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Lifetime.h"
#include "engine/Core/Ref.h"
#include "engine/Mvc/Mediator.h"
#include "game/core/Events.h"
#include "game/menus/StageWrapperData.h"

class GameView;

namespace engine {
class GameObject;
}
namespace KT::Data {
class PlayerProxy;
}

class GameMediator : public engine::mvc::Mediator {
 public:
  GameMediator(const std::string& name, engine::GameObject* view);

  std::vector<std::string> ListNotificationInterests() const override {
    return Events::Interests<Events::Ready>();
  }
  void HandleNotification(const engine::mvc::Notification& notification) override;

  void ShowLevels();
  void showWinOrLose();
  void InitLevel();
  // The result panel's play-again job: the level just played, clamped to the map's levels.
  void enterLevel();
  // A map cell's entry action.
  void EnterCell(StageWrapperData* cell);
  // Flips the mute bits of `flag`; the music bit also reaches the game-play machine.
  std::int16_t SwitchBgm();
  std::int16_t SwitchSound();
  std::int16_t checkMuteFlag(std::int16_t flag);

  const std::vector<StageWrapperData>& AllChallenges() const { return allChallenges; }
  GameView* view() const { return view_.Get(); }

 private:
  void Enter(std::int32_t level);

  engine::Ref<GameView> view_;
  KT::Data::PlayerProxy* pProxy = nullptr;
  std::vector<StageWrapperData> allChallenges;
  engine::Lifetime lifetime_;  // the view's callbacks into the mediator die with it
};
