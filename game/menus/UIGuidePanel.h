#pragma once
// The guide bubble of a guide level, a child of the battle view ("UnPack/Guide"): it places the
// guide figure, waits for its entrance clip "Guide_Animation", types its text at `Speed`
// characters per second in the fixed step with a typewriter sound, then shows a finger hint
// and the close button. Closing records the level as guided, gives the drag input back, flies
// the heart to the view's heart slot on step 3, and completes (callbacks run, panel hidden,
// figure destroyed). Drag input always comes back and the guide always completes, also when
// closing fails; for an Arabic system language the text shows at once instead of typing.
#include <functional>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"

class ShootView;

class UIGuidePanel : public engine::Component {
 public:
  static constexpr const char* FIGURE_PATH = "Prefabs/Obstacle/Woman_Warrior 1";
  static constexpr const char* ENTER_CLIP = "Guide_Animation";
  static constexpr const char* TYPE_SOUND = "SE_TYPEWRITEING";

  template <class V>
  void Visit(V& v) {
    v("words", words);
    v("MWords", MWords);
    v("Speed", Speed);
    v("btnClose", btnClose);
    v("goFingerGuide", goFingerGuide);
    v("heart", heart);
    v("heartImg", heartImg);
    v("heartSprite", heartSprite);
    v("targetSprite", targetSprite);
    v("mAni", mAni);
    v.Method("AnimationEvent", &UIGuidePanel::AnimationEvent);
  }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void OnInit(int wordOrder, ShootView* view, engine::Action<> callback);
  void SetWordsContent(int wordOrder);
  void OnClose();
  void AnimationEvent(std::string soundEnum);
  static bool IsArabic();
  // World position of the character before `charIndex` in the laid-out text; zero outside the
  // text or its glyphs.
  static glm::vec3 GetPosAtText(const engine::Canvas* canvas, const engine::Text* text, int charIndex);

  engine::Ref<engine::Text> words;
  std::string MWords;
  float Timer = 0.0f;   // seconds typed
  float Speed = 20.0f;  // characters per second
  bool isFinish = true;
  bool isInDelayTime = true;
  float mTime = 0.0f;
  float delayTime = 0.0f;
  bool playSound = false;
  int wordOrder = -1;
  engine::Ref<engine::Button> btnClose;
  engine::Ref<engine::GameObject> goFingerGuide;
  engine::Ref<engine::GameObject> heart;
  engine::Ref<engine::Image> heartImg;
  engine::Ref<engine::Sprite> heartSprite, targetSprite;
  engine::Ref<engine::Animation> mAni;
  engine::Ref<engine::GameObject> go;
  engine::Ref<ShootView> view;
  engine::Action<> done;
  engine::Action<> OnCloseGuidePanel;
  engine::TweenHandle ltd;

 private:
  void TypeStep(float step);
  void FinishTyping();
  void FlyHeart();
  void OnComplete();
  // The player's chosen level of the running battle; throws when the battle has none.
  int ChosenLevel() const;
};
