#pragma once
// A settings widget whose box folds out and back by the animator states "UI_Setting_Show" and
// "UI_Setting_Hide"; a touch outside the UI tagged "miss" while the box is shown hides it.
#include "engine/Animation/Animator.h"
#include "engine/UI/Button.h"
#include "game/menus/SettingWidget.h"

class SettingPanel : public FoldingSettingWidget {
 public:
  template <class V>
  void Visit(V& v) {
    VisitControls(v);
    v("animator", animator);
  }

  void Start() override;
  void Update() override;

  engine::Ref<engine::Animator> animator;  // the own object's when not set

 protected:
  void PlayFold(bool show) override;
};
