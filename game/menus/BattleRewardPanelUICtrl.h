#pragma once
// The last panel on the road of a passed level (tag BattleReward, Noraml layer): the path of
// the ten levels of the current run with its flag, a preview of the run's weapon (granted on
// the first pass of the run's tenth level), and replay / play, which hand the game back to the
// level end behind the screen blink. One controller per panel manager, re-entered after every
// pass; every entry recomputes its state from the battle records and the saved player.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "game/core/Vanto/UISubController.h"

namespace kelvo {

class BattleRewardPanelUICtrl : public Vanto::UISubController {
 public:
  static constexpr float DEFAULT_ENTER_SECONDS = 0.5f;
  static constexpr float SEGMENT_WIDTH = 100.0f;
  static constexpr float SEGMENT_HEIGHT = 22.0f;
  static constexpr float SEGMENT_GROW_SECONDS = 0.1f;
  static constexpr float FLAG_RAISE = 40.0f;
  static constexpr float MODEL_GROW_SECONDS = 0.3f;

  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void SetRect() override;
  void OnEnter() override;
  void OnExit() override;

  void InitRewardData();
  void InitProgress();
  void CreateWeaponModel();
  void LoadFinished(engine::GameObject* loaded);
  void MoveAnim();
  void RewardAnim();
  void OnClickReplayBtn();
  void OnClickPlayBtn();

  // The run of ten levels that `maxLevel` belongs to (1 for none passed).
  static std::int32_t RunNumber(std::int32_t maxLevel);
  // Position inside the run: maxLevel mod 10, or 10 when that is 0.
  static std::int32_t IndexInRun(std::int32_t maxLevel);
  // Whether the run weapon of this entry has been granted (by the flag's move or on leaving).
  bool WeaponGranted() const { return granted_; }

  std::vector<glm::vec2> mCirclePos;
  std::vector<engine::Ref<engine::RectTransform>> mLines;
  engine::Ref<engine::Transform> mlevelFlag;
  engine::Ref<engine::Button> mReplayBtn, mPlayBtn;
  engine::Ref<engine::Transform> mCircle, mLine;
  std::int32_t mCurrLevel = 0;
  std::int32_t mMaxLevel = 0;
  std::int32_t mIndexLevel = 0;
  std::int32_t mRewardMaxLevel = 0;
  bool IsMoveLevelFlag = false;
  engine::TweenHandle ltd;
  bool isRewardWeapon = false;
  engine::Ref<engine::GameObject> mCurWeapon;
  std::int32_t mShowWeaponID = 0;
  engine::Ref<engine::GameObject> mGun;

 private:
  engine::Transform* Marker(std::int32_t index) const;
  glm::vec3 FlagPositionAt(std::int32_t marker) const;
  // Grants the run weapon once per entry when this entry owes it; with `celebrate` the model
  // turns to the camera and the celebration panel opens.
  void GrantRunWeapon(bool celebrate);
  void HandOver(bool replay);

  glm::vec3 modelScale_{1.0f};
  engine::TweenHandle modelTween_;
  bool granted_ = false;
  bool handedOver_ = false;
};

}  // namespace kelvo
