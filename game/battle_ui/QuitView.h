#pragma once
// The older quit dialog, opened by the facade notification "quit" (QuitMediator) and the back
// key: in a battlefield scene its battle part (pausing the battle until it has faded out:
// close, continue = replay the level, home = leave for the menu scene "Game"), elsewhere its
// menu part (cancel, quit the application). Its fade states (QuitStatus) gate reopening: it
// opens only from None or FadeOut_End. Lives on the dialog object with a mediator plug of kind
// Quit; main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

class Shooter;
class ShootView;

class QuitView : public engine::Component {
 public:
  enum class QuitStatus : std::int32_t {
    None = 0,
    FadeIn_Begin = 1,
    FadeIn_End = 2,
    FadeOut_Begin = 3,
    FadeOut_End = 4
  };

  static constexpr const char* Anim_Name = "Quit_FadeIn";
  static constexpr const char* Anim_Out_Name = "Quit_FadeOut";

  template <class V>
  void Visit(V& v) {
    v("close", close);
    v("cancel", cancel);
    v("quit", quit);
    v("continue", continue_);
    v("home", home);
    v("content", content);
    v("children", children);
    v("GameQuit", GameQuit);
    v("ShootQuit", ShootQuit);
    v("t_FadeInOut", t_FadeInOut);
    v("aniGameQuit", aniGameQuit);
    v("aniShootQuit", aniShootQuit);
    v("animCtrl", animCtrl);
    v.Method("FadeIn_Complete", &QuitView::FadeIn_Complete);
    v.Method("FadeOut_Complete", &QuitView::FadeOut_Complete);
  }

  void Start() override;
  void Update() override;

  // The "quit" notification and the back key.
  void showQuit_View();
  // The whole-dialog toggle (does not pause the battle).
  void showQuitView();
  void Cancel();
  void Quit();
  void Quit(engine::Animation* animation, const std::string& clip);
  void CanelShootQuit();
  void CanelGameQuit();
  void Repaly();
  void worker(std::int32_t levelId);
  void PauseOrStart(bool isPause);
  void FadeIn_Complete();
  void FadeOut_Complete();

  engine::Ref<engine::Button> close, cancel, quit, continue_, home;
  engine::Ref<engine::Text> content;
  std::vector<engine::Ref<engine::GameObject>> children;
  engine::Ref<engine::GameObject> GameQuit, ShootQuit;
  float t_FadeInOut = 0.5f;  // seconds of the animCtrl clips
  engine::Ref<engine::Animation> aniGameQuit, aniShootQuit, animCtrl;
  QuitStatus Status = QuitStatus::None;
  engine::Ref<Shooter> shooter;
  engine::Ref<ShootView> view;
  bool Pause = false;
  bool isPause = false;

 private:
  // Seconds of the clip played.
  float OnFadeOut(engine::Animation* animation, const std::string& clip);
  void ShowChildren(bool show);
  void ShowPart(bool battle);
  bool Closed() const { return Status == QuitStatus::None || Status == QuitStatus::FadeOut_End; }
};
