#pragma once
// The battle view's counter of the current wave's real targets, remaining/total, shown on wave
// levels, and the registry of per-target signs (TargetItemUI: a marker that slides along a
// track while the target's control animation runs, and an arrow at the screen edge while the
// target is off screen). The battle view, the mediator and the pause controls drive it. The
// battle does not create signs: the registry stays empty, so the counter shows the wave's full
// count for the whole wave. Lives with the battle UI root; main thread only.
#include <cstdint>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

class TargetObject;
class TargetManager;
class TargetStateContrlUI;

// One target's sign: its marker on the track and its off-screen arrow (the component's image
// and label). Made and destroyed by whoever fills the owner's registry.
class TargetItemUI : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("sequenceTxt", sequenceTxt);
    v("signSlider", signSlider);
    v("stratPos", stratPos);
    v("uiCamera", uiCamera);
    v("mCanvas", mCanvas);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnTargetActive(float delay, TargetObject* target);
  void OnPlayAni(float delay, float endX, TargetObject* target);
  void OnPlayAniNotSelfDestruct(float delay, float endX, TargetObject* target);
  void SetSignSliderSpeed(float endX, float t);
  void OnTargetDestroy();
  void OnPause(bool isPause);

  engine::Ref<TargetStateContrlUI> targetUI;
  engine::Ref<TargetObject> targetObj;
  engine::Ref<engine::Transform> targetTrans;
  bool isEnable = false;
  engine::Ref<engine::Image> mImage;
  engine::Ref<engine::Text> sequenceTxt;
  engine::Ref<engine::GameObject> signSlider;
  glm::vec3 stratPos{0.0f};
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Canvas> mCanvas;
  float width = 0.0f, hight = 0.0f;
  engine::TweenHandle ltdDelay, ltdContrl;
  bool isPlaying = false;

 private:
  void ShowArrow(bool show);
  void StartRepeatingRun(float endX);

  bool ended_ = false;  // a sign ends once: a second end must not count its target again
};

class TargetStateContrlUI : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("slider", slider);
    v("startPos", startPos);
    v("endPos", endPos);
    v("targetCount", targetCount);
    v("tapTips", tapTips);
    v("tapAni", tapAni);
    v("goAni", goAni);
    v("mCanvas", mCanvas);
  }

  void Start() override;
  void OnDestroy() override;

  // Shows n/n with the round's live real targets; the stored counts stay as they are.
  void SetTargetCount(const TargetManager* manager, std::int32_t round);
  float ReadyTime() const { return 0.0f; }
  void OnWaveInit(const TargetManager& manager, std::int32_t round);
  void Init(const TargetManager& manager, std::int32_t round, std::int32_t count);
  void OnReset(const TargetManager& manager, std::int32_t round, std::int32_t count);
  void OnTargetActive();
  void OnTargetDie(TargetObject* target);
  void OnPauseOrStart(bool isPause);
  void PauseReadyAni(bool) {}
  void PlayReadyAni() {}
  void OnChangeTargetSpeed();
  void OnGameOver();
  void ShowOrHideTapTips(bool isShow);
  // A sign has ended: one target fewer remains.
  void OnSignEnded();
  void RefreshText();

  engine::Ref<engine::Transform> slider;
  engine::Ref<engine::RectTransform> startPos, endPos;
  // Target -> sign, in the order signs were added (a target appears at most once).
  std::vector<std::pair<engine::Ref<TargetObject>, engine::Ref<TargetItemUI>>> dicTargetSign;
  engine::Ref<engine::Text> targetCount;
  std::int32_t currRoundTargetCount = 0, residueTargetCount = 0;
  engine::Ref<engine::GameObject> tapTips;
  engine::Ref<engine::Animation> tapAni, goAni;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Canvas> mCanvas;
  engine::TweenHandle tapCall;
};
