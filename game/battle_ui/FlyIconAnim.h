#pragma once
// Bursts copies of an icon out of a start point and draws each copy to an end point, frame by
// frame, in the container's local units (not scaled by frame time). Each arrival runs ItemCall;
// the last arrival of all running bursts ends the flight and runs Complete (through Stop). A
// template binds Play to an event of its own; the component owns the copies it makes.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

// One icon in flight.
struct FlyIconData {
  engine::Ref<engine::GameObject> data;
  float endX = 0.0f, endY = 0.0f;
  float speed = 0.0f;   // homing speed
  float ySpeed = 0.0f;  // burst speed
  float xDir = 0.0f, yDir = 0.0f;
  // Hides the copy.
  void Stop();
};

class FlyIconAnim : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("Rotate", Rotate);
    v("Count", Count);
    v("ImgClone", ImgClone);
    v("Container", Container);
    v("LocalPosStart", LocalPosStart);
    v("LocalPosEnd", LocalPosEnd);
    v("SpeedUp", SpeedUp);
    v("SpeedDown", SpeedDown);
    v("SpeedMax", SpeedMax);
    v("CheckMax", CheckMax);
    v.Method("Play", &FlyIconAnim::Play);
    v.Method("Stop", &FlyIconAnim::Stop);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Play();
  void Stop();
  // One frame of the motion (what Update runs while the motion is on).
  void Step();

  float Rotate = 0.0f;  // radians; 0 picks the next burst's direction at random
  float Count = 10.0f;
  engine::Ref<engine::GameObject> ImgClone, Container;
  engine::Ref<engine::Transform> LocalPosStart, LocalPosEnd;
  bool IsUpdate = false;
  float BaseRotate = 0.0f;
  glm::vec3 TempVec3{0.0f};
  FlyIconData TempItem;
  std::vector<FlyIconData> DataList;
  float SpeedUp = 1.0f, SpeedDown = 7.0f, SpeedMax = 60.0f, CheckMax = 40.0f;
  engine::Action<> ItemCall, Complete;
};
