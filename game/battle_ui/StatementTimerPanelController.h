#pragma once
// The statement after a time-limited level (panel tag StatementTimer, layer Popup): the coins the
// hits earned (the battle's timer gold) counting up, a collect button and a rewarded-ad button
// that multiplies them by 4 (not offered when there are none). The coins shown are credited to
// the saved balance on entry and saved with the won level; a paid x4 adds the other three
// quarters. Either button then runs the statements' pass step to the reward panel (collect at
// once, x4 after 3 s). It is the one settlement of a
// timed level on the battle road. Made once by the panel manager and re-entered for every timed
// battle; an entry settles at most once. Main thread only.
#include <cstdint>
#include <string>

#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/battle_ui/StatementPanelController.h"
#include "game/core/Vanto/UISubController.h"

class StatementTimerPanelController : public Vanto::UISubController {
 public:
  static constexpr float QUADRUPLE_PASS_DELAY = 3.0f;  // seconds of game time after a x4 ad

  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
  void Init(engine::GameObject* root) override;
  void MessageSet();
  void OnEnter() override;
  void OnExit() override;
  void Destroy() override;
  void SetGold(std::int32_t to, float useTime, std::int32_t from);
  void SetTitleText(const std::string& text);
  void OnSureButtonClick();
  void OnQuadrupleButtonClick();
  void EnterBattleRewardPanel(float delyTime);

  bool settled() const { return s_settled; }
  std::int32_t s_goldNumber() const { return s_goldTextLT.number(); }

  engine::Ref<engine::Text> s_goldText;
  engine::Ref<engine::Button> s_quadrupleButton, s_sureButton;
  GoldCountUp s_goldTextLT;

 private:
  void OnQuadrupleRewarded(std::uint32_t entry);
  // Credits what `total` is above the coins this entry credited already, and saves.
  void Credit(std::int32_t total);

  engine::Coroutine s_passCall;
  bool s_settled = false;
  // Counts entries, so that an ad answering for an earlier entry pays nothing now.
  std::uint32_t s_entry = 0;
  std::int32_t s_credited = 0;  // coins of this entry already in the balance
};
