#pragma once
// A settings widget whose box opens and closes by height (170 open, 0 closed) on its setting
// button, with music, sound and quit buttons; `Unfold` reveals the listed buttons one by one.
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "game/menus/SettingWidget.h"

class UISettingPanel : public SettingWidget {
 public:
  enum class PanelState { Close = 0, Open = 1 };
  static constexpr float OPEN_HEIGHT = 170.0f;
  static constexpr float UNFOLD_STEP = 0.1f;  // seconds between two revealed buttons

  template <class V>
  void Visit(V& v) {
    v("btnMusic", btnMusic);
    v("imgMusic", imgMusic);
    v("btnSound", btnSound);
    v("imgSound", imgSound);
    v("music_on", music_on);
    v("music_off", music_off);
    v("sound_on", sound_on);
    v("sound_off", sound_off);
    v("btnQuit", btnQuit);
    v("btnSetting", btnSetting);
    v("rect", rect);
    v("btnList", btnList);
  }

  void Start() override;
  void OnClickSetting();
  engine::Routine Unfold();

  engine::Ref<engine::Button> btnMusic, btnSound, btnQuit, btnSetting;
  engine::Ref<engine::Image> imgMusic, imgSound;
  engine::Ref<engine::Sprite> music_on, music_off, sound_on, sound_off;
  engine::Ref<engine::RectTransform> rect;
  std::vector<engine::Ref<engine::GameObject>> btnList;
  PanelState panelState = PanelState::Close;

 protected:
  Icon MusicIcon() const override { return {imgMusic.Get(), music_on.Get(), music_off.Get()}; }
  Icon SoundIcon() const override { return {imgSound.Get(), sound_on.Get(), sound_off.Get()}; }
};
