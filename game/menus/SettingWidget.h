#pragma once
// The core the three settings widgets share (UISettingPanel, SettingPanel, SettingView): a
// music and a sound button whose icons show the mute flags returned by two function objects
// that the widget's owner supplies (none supplied: None, so both show "on"), and a quit
// button that sends the facade notification "quit". Not placed on objects by itself.
#include <functional>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "game/data/MuteType.h"

class SettingWidget : public engine::Component {
 public:
  using Switch = std::function<KT::Sound::MuteType()>;

  // The icons of the flags; a value that is not a defined flag set counts as None.
  void Init(int mute);
  void BgmSwitch();
  void SoundSwitch();
  void QuitGame();

  Switch SwitchBGM;
  Switch SwitchSound;

 protected:
  // The widget's music and sound images with their on and off icons.
  struct Icon {
    engine::Image* image;
    engine::Sprite* on;
    engine::Sprite* off;
  };
  virtual Icon MusicIcon() const = 0;
  virtual Icon SoundIcon() const = 0;

 private:
  static void Show(const Icon& icon, bool muted);
};

// A settings widget whose box folds out and back by clips: `status` 0 hidden at start, 2
// showing, 1 shown, 4 hiding, 3 hidden; the clips' end events set 1 and 3 and flip showOrHide.
// A switch while the box is moving does nothing. Its music, sound and quit controls share
// their names between the two folding widgets.
class FoldingSettingWidget : public SettingWidget {
 public:
  void switchFullSetting();
  void showFullSettingFinished();
  void hideFullSettingFinished();

  int status = 0;
  bool showOrHide = false;
  engine::Ref<engine::Button> btnBgm, btnSoundeff, btnQuit;
  engine::Ref<engine::Image> bgm, soundeff;
  engine::Ref<engine::Sprite> bgmOn, bgmOff, soundOn, soundOff;

 protected:
  // The shared controls and the clips' end events, for the widgets' Visit.
  template <class V>
  void VisitControls(V& v) {
    v("btnBgm", btnBgm);
    v("bgm", bgm);
    v("btnSoundeff", btnSoundeff);
    v("soundeff", soundeff);
    v("bgmOn", bgmOn);
    v("bgmOff", bgmOff);
    v("soundOn", soundOn);
    v("soundOff", soundOff);
    v("btnQuit", btnQuit);
    v.Method("showFullSettingFinished", &FoldingSettingWidget::showFullSettingFinished);
    v.Method("hideFullSettingFinished", &FoldingSettingWidget::hideFullSettingFinished);
  }
  // Wires the music, sound and quit buttons.
  void WireControls();
  Icon MusicIcon() const override { return {bgm.Get(), bgmOn.Get(), bgmOff.Get()}; }
  Icon SoundIcon() const override { return {soundeff.Get(), soundOn.Get(), soundOff.Get()}; }
  // Plays the show or hide clip of the box.
  virtual void PlayFold(bool show) = 0;
};
