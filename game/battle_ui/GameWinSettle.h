#pragma once
// The battle view's own win panel ("UnPack/SettlePanelOfWinNew", made fresh per use by
// ShootView::SettleOfWin): the stars and figures of the medal, its coins into the unbanked
// battle coins (with the level's lottery buff), and the leave button that runs the caller's
// callback. Its clip's events drive the figure count-up and the stars. The callback's owner
// destroys it.
#include <cstdint>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/data/PlayerShootParam.h"

class ShootView;

class GameWinSettle : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("star_1", star_1);
    v("star_2", star_2);
    v("star_3", star_3);
    v("currScore", currScore);
    v("acquireDollars", acquireDollars);
    v("ani", ani);
    v("fx", fx);
    v("mCamera", mCamera);
    v("list", list);
    v("score", score);
    v("doubleTips", doubleTips);
    v("buff_1_new", buff_1_new);
    v("buff_2_new", buff_2_new);
    v("mButton", mButton);
    v.Method("PlayFigureAni", &GameWinSettle::PlayFigureAni);
    v.Method("SettleAniEventCopper", &GameWinSettle::SettleAniEventCopper);
    v.Method("SettleAniEventSilver", &GameWinSettle::SettleAniEventSilver);
    v.Method("SettleAniEventGlod", &GameWinSettle::SettleAniEventGlod);
    v.Method("OnSettleStart", &GameWinSettle::OnSettleStart);
    v.Method("OnScoreShow", &GameWinSettle::OnScoreShow);
    v.Method("PlaySound", &GameWinSettle::PlaySound);
  }

  void Awake() override;

  void SettleAniPlay(const KT::Data::PlayerShootParam& result, engine::Action<> callback);
  std::int32_t SettleCoin(const KT::Data::PlayerShootParam& result) const;
  // Seconds of the buff tip; 0 without a buff.
  float OnDouble();
  void OnSettle(engine::Action<> callback);
  void Change(std::int32_t value, engine::Action<> callback);

  void PlayFigureAni();
  void SettleAniEventCopper();
  void SettleAniEventSilver();
  void SettleAniEventGlod();
  void OnSettleStart();
  void OnScoreShow();
  void PlaySound(int sound);

  engine::Ref<engine::GameObject> star_1, star_2, star_3;
  engine::Ref<engine::Text> currScore, acquireDollars;
  engine::Ref<engine::Animation> animation;
  KT::Data::PlayerShootParam param_;
  engine::Ref<ShootView> view;
  engine::Ref<engine::Animation> ani;
  engine::Ref<engine::GameObject> fx, mCamera;  // templates
  bool isPlay1 = false, isPlay2 = false, isPlay3 = false;
  std::vector<engine::Ref<engine::GameObject>> list;
  engine::Ref<engine::Text> score;
  engine::Ref<engine::Image> doubleTips;
  engine::Ref<engine::Sprite> buff_1_new, buff_2_new;
  engine::Ref<engine::Button> mButton;

 private:
  void PlayStar(engine::GameObject* star, bool allowed);
  engine::Routine CountSteps(std::int32_t value, engine::Action<> callback);
  bool IsWin() const;
};
