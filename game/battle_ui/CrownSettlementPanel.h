#pragma once
// The battle view's own crown panel ("UnPack/SettlePanelOfCrown", made fresh per use under the
// view by ShootView::SettleOfCrown): the score, the medal coins into the unbanked battle coins
// (with the level's lottery buff), the hearts or, on a shotgun level, the crown-power cells,
// and the leave button that runs the caller's callback. The callback's owner destroys it.
#include <cstdint>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/data/ChallengeDataDefine.h"
#include "game/data/PlayerShootParam.h"

class ShootView;

class CrownSettlementPanel : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("mAni", mAni);
    v("go_heart", go_heart);
    v("go_energy", go_energy);
    v("go_energy_Bg", go_energy_Bg);
    v("go_heart_Bg", go_heart_Bg);
    v("score", score);
    v("coins", coins);
    v("fx", fx);
    v("textScore", textScore);
    v("doubleTips", doubleTips);
    v("buff_1_new", buff_1_new);
    v("buff_2_new", buff_2_new);
    v("mButton", mButton);
    v.Method("OnSettle", &CrownSettlementPanel::OnSettle);
    v.Method("PlayFX", &CrownSettlementPanel::PlayFX);
    v.Method("PlaySound", &CrownSettlementPanel::PlaySound);
  }

  void OnCrownEnter(const KT::Data::PlayerShootParam& result, const kelvo::ChallengeDataDefine& challenge,
                    engine::Action<> callback);
  std::int32_t SettleCoin(const KT::Data::PlayerShootParam& result) const;
  float OnDouble();
  void OnSettle();
  void PlayFX();
  void PlaySound(int sound);

  engine::Ref<engine::Animation> mAni;
  engine::Ref<engine::GameObject> go_heart, go_energy, go_energy_Bg, go_heart_Bg;
  engine::Ref<ShootView> view;
  engine::Ref<engine::Text> score, coins;
  engine::Ref<engine::GameObject> fx;  // template
  engine::Ref<engine::Text> textScore;
  engine::Ref<engine::Image> doubleTips;
  engine::Ref<engine::Sprite> buff_1_new, buff_2_new;
  KT::Data::PlayerShootParam param_;
  std::int32_t dollar = 0;
  engine::Ref<engine::Button> mButton;
};
