#pragma once
// A settings widget whose box folds out and back by its animation's clips "SettingAniEnter" and
// "SeetingAniOut" (the first and second of its states in order); it also opens the store page.
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/UI/Button.h"
#include "game/menus/SettingWidget.h"

class SettingView : public FoldingSettingWidget {
 public:
  static constexpr const char* ENTER_CLIP = "SettingAniEnter";
  static constexpr const char* OUT_CLIP = "SeetingAniOut";

  template <class V>
  void Visit(V& v) {
    VisitControls(v);
    v("btn", btn);
    v("ani", ani);
  }

  void Start() override;
  void OnEnter();
  void OnClose();
  void ToEvaluate();

  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Animation> ani;
  std::vector<std::string> aniClipName;

 protected:
  void PlayFold(bool show) override;

 private:
  // Plays the state at `index` of aniClipName with its sound; false without two states.
  bool PlayState(std::size_t index, const char* sound);
};
