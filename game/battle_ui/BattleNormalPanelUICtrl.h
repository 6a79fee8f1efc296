#pragma once
// The score HUD of counted-shot levels (panel tag BattleNormal): a fill bar with three stars at
// the copper, silver and gold thresholds and the score text, the bullets left as a column of at
// most 8 pooled icons (with "x{n}" below when more), the roller's coin-multiplier badge, the
// menu, weapon-switch and cancel buttons, the weapon-attribute fly-in at battle start and the
// bullets-to-crown settlement at match end, which hands back to the mediator (matchEnd) once.
// Made once by the panel manager and re-entered every battle; it pulls everything it shows from
// the battle and global data sources when their messages arrive. Main thread.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/UISubController.h"

#include "game/battle_ui/UIFlyCurrencyImprove.h"
#include "game/menus/AutoLoadMiniPrefab.h"

// One pooled bullet icon of the column.
class BulletItemClass {
 public:
  explicit BulletItemClass(engine::GameObject* root);
  void SetSprite(engine::Sprite* bullet, engine::Sprite* bulletKe);
  // Plays the spent-bullet clip and gives the icon back after it.
  void PlayAnimation();
  void Exit();
  void Reset();

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Image> s_bulletImage, s_bulletKeImage;
  engine::Ref<engine::Animation> s_animation;
  engine::Coroutine s_workCoro;
};

class BattleNormalPanelUICtrl : public Vanto::UISubController {
 public:
  static constexpr std::int32_t MAX_BULLET_ICONS = 8;
  static constexpr float s_lineAniSpeed = 200.0f;  // bar units per second of unscaled time
  static constexpr float s_bulletSpace = -32.0f;
  static constexpr std::int32_t SETTLE_POINTS = 10;  // score per bullet left
  static constexpr float SETTLE_DELAY = 0.5f, SETTLE_STEP = 0.2f, SETTLE_FLIGHT = 0.3f;
  static constexpr float SWITCH_OUT_X = 400.0f, SWITCH_IN_X = 266.0f, SWITCH_SLIDE = 0.3f;
  static constexpr std::int64_t ATTRIBUTE_CAP_TENTHS = 8;  // tenths of the gold threshold the attribute may add

  struct StarData {
    StarData() = default;
    explicit StarData(engine::Transform* star);
    void StarShow(bool isShow);
    void SetContent(const std::string& text);
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Image> mImg;
    engine::Ref<engine::Text> mContent;
    bool isScoreMode = false;
  };
  struct ScriptControlMove {
    glm::vec3 startPoint{0.0f}, endPoint{0.0f};
    engine::Ref<engine::Transform> target;
  };

  std::string p_enterAnimationName() const override { return Vanto::GlobalConstans::BattleNormalPanelAppearAni; }
  std::string p_exitAnimationName() const override { return {}; }
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void Update() override;
  void Destroy() override;
  void OnExit() override;

  void SetScoreAni();
  void SetScore();
  void SetStar();
  void SetBullet();
  void SetGoldBuffer();
  void IsShowCancel(bool isShow);
  void FlyGunAttribute();
  void Settlement();
  void OnClickMenuBtn();
  void OnClickSwitchWeaponBtn();
  void OnShowSwitchWeaponBtn();

  // The fill-end target of score S against thresholds T (copper, silver, gold, crown?): the bar
  // covers copper to gold; a zero span leaves the bar where the span starts.
  static float BarTarget(const std::vector<std::int32_t>& thresholds, std::int32_t score);
  // The score the text counts toward: the crown threshold when there is one, else gold (the
  // last threshold there is when the row has fewer; 0 without any).
  static std::int32_t TopScore(const std::vector<std::int32_t>& thresholds);
  // The attribute bonus: at most ATTRIBUTE_CAP_TENTHS tenths of the gold threshold (rounded up) when set.
  static std::int32_t AttributeBonus(std::int32_t gunAttributeLv, std::int32_t goldScore);

  // Held state, read by tests and the autoplayer.
  float FillEnd() const;
  float TargetPos() const { return s_targetPos; }
  bool IsBarMoving() const { return s_isOpenLineAni; }
  std::size_t BulletIcons() const { return s_bulletStack.size(); }
  std::size_t BulletsInFlight() const { return s_waitHandleBulletQueue.size(); }
  const std::array<StarData, 3>& Stars() const { return s_starDataArray; }
  engine::Text* ScoreText() const { return mScoreContent.Get(); }
  // The score bar is still moving to the score (the text follows when it arrives).
  bool BarMoving() const { return s_isOpenLineAni; }
  engine::Text* BulletNumberText() const { return s_bulletNumberText.Get(); }
  engine::GameObject* CancelButton() const { return mCancelBtn.Get(); }
  engine::Button* SwitchWeaponButton() const { return mSwitchWeaponBtn.Get(); }
  engine::Transform* BuffRoot() const { return s_buffRoot.Get(); }
  AutoLoadMiniPrefab* GoldBuffer() const { return s_goldBuffer.Get(); }

  std::array<float, 4> s_startPosArray{-289.0f, -180.0f, -99.0f, 0.0f};

 private:
  void MessageSet();
  void FlipBulletStack();
  void SettlementAnimation();
  void Land(bool last);
  void Track(const engine::TweenHandle& tween) { s_tweenList.push_back(tween); }

  std::array<StarData, 3> s_starDataArray;
  engine::Ref<engine::Transform> s_crownTransform;
  engine::Ref<engine::Text> mScoreContent;
  engine::Ref<engine::Button> mMenuBtn, mSwitchWeaponBtn;
  engine::Ref<engine::GameObject> mCancelBtn;
  engine::Ref<engine::RectTransform> s_lineRect;
  bool s_isOpenLineAni = false;
  float s_targetPos = -289.0f;
  engine::Ref<engine::Transform> s_bulletPoint;
  std::vector<std::shared_ptr<BulletItemClass>> s_bulletStack;  // back = top of the stack = lowest icon
  std::deque<std::shared_ptr<BulletItemClass>> s_waitHandleBulletQueue;
  engine::Ref<engine::Text> s_bulletNumberText;
  engine::Ref<engine::Transform> s_buffRoot;
  ScriptControlMove goldBufferMove;
  engine::Ref<AutoLoadMiniPrefab> s_goldBuffer;
  bool s_isGoldBuffMove = false;
  float s_goldBuffMoveUseTime = 1.0f;
  float s_goldBuffMoveProgress = 0.0f;
  bool s_isStart = false;
  std::vector<engine::TweenHandle> s_tweenList;
  bool s_isNeedSwitchWeapon = false;
  glm::vec3 s_bulletPointLocalPosition{0.0f};
  engine::Ref<UIFlyCurrencyImprove> flyCurrency;
  engine::Ref<engine::GameObject> flyDest;
  engine::Action<> s_settlementAction;
  bool s_attributeFlying = false;  // the attribute bonus is on its way to the score
  bool s_settling = false;  // this battle's settlement has started: matchEnd is invoked once
};
