#pragma once
// The aim-preparation ring of the battle HUD: 12 points 30 degrees apart that light up one by
// one while a rifle-class arm plays its preparation clip, and go out from the last one back
// when the draw is cancelled. Used only on the first levels of the guide build by a player who
// has passed fewer than 4 levels; otherwise it stays hidden. Lives with the battle UI root;
// the arm controller and the shooter call it.
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Image.h"

class ShootView;

class UIProgressTip : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("parentTrans", parentTrans);
    v("goPoint", goPoint);
    v("maxCount", maxCount);
    v("view", view);
  }

  void Awake() override { OnInIt(); }
  void Update() override;
  void OnDestroy() override;

  void OnInIt();
  // The ring is used on this battle.
  bool Open() const;
  // A rifle-class preparation of `seconds` started.
  void OnPrepareShoot(float seconds);
  // A rifle-class draw was released before the arm was ready.
  void OnCancelPrepare();
  // The ring's run and run-back themselves, whether or not the ring is used.
  void Begin(float seconds);
  void RunBack();
  // Lights (or, cancelling, darkens) the points up to the share p (0..1) of the preparation.
  void PlayRotateAni(float p, bool isCancel);
  void OnReset();
  // How many points stand lit at share p of a preparation of `seconds`; a preparation without
  // length counts as full once started.
  static std::int32_t LitCount(float seconds, float p, std::int32_t maxCount);
  std::int32_t LitPoints() const;

  float timer = 0.0f;
  bool startTiming = false;
  float length = 0.0f;
  engine::Ref<engine::Transform> parentTrans;
  engine::Ref<engine::GameObject> goPoint;
  std::vector<engine::Ref<engine::Image>> pointList;
  float progress = 0.0f;
  std::int32_t maxCount = 12;
  engine::Ref<ShootView> view;
  std::int32_t maxValue = 0;

 private:
  void ShowRing(bool show);
  engine::TweenHandle cancelTween_;
};
