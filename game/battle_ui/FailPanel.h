#pragma once
// The battle view's own fail panel ("UnPack/FailPanel", made fresh per use by
// ShootView::OnFail): applies the result to the saved progress, shows the level and the
// stamina hearts, takes one heart (restarting the regeneration clock when stamina was full)
// and offers a replay while stamina is left; close runs the caller's callback, whose owner
// destroys the panel.
#include <cstdint>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

class ShootView;
namespace KT::Data {
class PlayerProxy;
}

class FailPanel : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("mTextLv", mTextLv);
    v("btnRePlay", btnRePlay);
    v("btnClose", btnClose);
    v("mTrans", mTrans);
    v("mTransGrayHeart", mTransGrayHeart);
  }

  void Awake() override;
  void OnDestroy() override;

  void OnInit(KT::Data::PlayerProxy* records, ShootView* battleView, engine::Action<> callback);
  void OnClickReplay();
  void Replay(std::int32_t level);
  void OnClickClose();
  void OnPhysiclValueChange();

  engine::Ref<engine::Text> mTextLv;
  engine::Ref<engine::Button> btnRePlay, btnClose;
  std::vector<engine::Ref<engine::GameObject>> mTrans;  // one heart per stamina point
  engine::Action<> doJob;
  KT::Data::PlayerProxy* pProxy = nullptr;
  engine::Ref<ShootView> view;
  engine::TweenHandle ltd;
  std::vector<engine::Ref<engine::GameObject>> mTransGrayHeart;

 private:
  engine::GameObject* HeartAt(const std::vector<engine::Ref<engine::GameObject>>& row, std::int32_t i) const;
};
