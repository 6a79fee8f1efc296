#pragma once
// The map scene's menu background: the coin text, the entrance animation (after the splash
// only), the win or lose backdrop of a shown result, and the button that opens the ad-reward
// panel in place of the map view. A component of the map scene's root; lives with the scene.
#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/data/PlayerShootParam.h"

class GameView;

class GameBGView : public engine::Component {
 public:
  static constexpr const char* EnterClip = "EnterMapViewAni";
  static constexpr float EnterClipSpeed = 0.7f;
  static constexpr const char* AdRewardPanelPath = "UnPack/AdRewardPanel";

  engine::Ref<engine::Image> bgImg;
  engine::Ref<engine::Sprite> winBg, loseBg;
  engine::Ref<engine::Text> dollarTxt;
  engine::Ref<engine::Animation> ani;
  engine::Ref<engine::Button> btnAdReward, btnDungon, btnLottery, m_btnWeapon;
  engine::Ref<GameView> gameView;

  template <class V>
  void Visit(V& v) {
    v("bgImg", bgImg);
    v("winBg", winBg);
    v("loseBg", loseBg);
    v("dollarTxt", dollarTxt);
    v("ani", ani);
    v("btnAdReward", btnAdReward);
    v("btnDungon", btnDungon);
    v("btnLottery", btnLottery);
    v("m_btnWeapon", m_btnWeapon);
    v("gameView", gameView);
  }

  void Start() override;
  void OnEnable() override;

  void PlayAni();
  void Refresh();
  void showWinOrLoseBg(const KT::Data::PlayerShootParam& param);
  void EnterAdReward();
};
