#pragma once
// The wave HUD of multi-round shotgun levels (panel tag FrisbeeUI, layer Overlay, beside the
// score HUD): the wave banner, the counter of the wave's live targets out of all, a track with
// one marker per target that crosses it while the target's control animation plays, and an
// arrow at the left or right screen edge for every target not yet in view. Markers and arrows
// are pooled (UI_Game); made once by the panel manager, rebuilt every wave; main thread only.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Coroutine.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"

class FrisbeeUIPanelController : public Vanto::UISubController {
 public:
  // One off-screen arrow: it follows its target only while isEnable.
  class ArrowData {
   public:
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> text;
    bool isEnable = false;
  };
  // Where an arrow stands for a viewport point of its target: side -0.5 (left edge, turn 0),
  // +0.5 (right edge, turn 180); nothing when the target is within the view's width.
  struct ArrowPlace {
    bool offScreen = false;
    float turn = 0.0f;
    glm::vec3 localPosition{0.0f};
  };
  static ArrowPlace PlaceArrow(glm::vec3 viewport, float screenWidth, float screenHeight);

  Vanto::UILayer layer() const override { return Vanto::UILayer::Overlay; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void Update() override;
  void OnExit() override;

  const std::vector<engine::Ref<engine::Transform>>& Markers() const { return s_frisbeelArray; }
  const std::vector<ArrowData>& Arrows() const { return s_frisbeelArrowArray; }

 private:
  void SetWaveNumberText();
  void OpenWaveAnimation();
  void SetFrisbeelArray();
  void UpFrisbeelArray();
  void BeforeComingIntoView();
  void Clear();

  engine::Ref<engine::GameObject> s_frisbeeUI, s_waveRoot;
  engine::Ref<engine::Text> s_waveNumberText;
  engine::Ref<engine::RectTransform> s_frisbeeListRoot;
  engine::Ref<engine::Animation> s_waveAni;
  engine::Ref<engine::Text> s_waveText;
  float s_sliderWidth = 0.0f;
  std::vector<engine::Ref<engine::Transform>> s_frisbeelArray;
  std::vector<engine::TweenHandle> s_tweenArray;
  std::vector<ArrowData> s_frisbeelArrowArray;
  std::vector<engine::TweenHandle> s_tweenArrowArray;
  float s_screenWidth = 640.0f;
  float s_screenHeight = 1136.0f;
  engine::Coroutine s_workCoroutine;
};
