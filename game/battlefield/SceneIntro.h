#pragma once
// Scene components of a battlefield's opening. SceneLoadInitialize opens the door group with a
// sound a moment after it is asked to, or starts the default clips of a group of animated
// objects. FlyCam flies its camera along the loop of waypoints that the scene's WaypointCam
// holder collects (the holder itself first), turning smoothly towards the next one. Nothing in
// the game calls them: the scene places them. A fly camera with no holder in the run stays put.
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"

class SceneLoadInitialize : public engine::Component {
 public:
  static constexpr const char* DOOR_SOUND = "SE_OPEN_DOOR_LAND";
  static constexpr const char* DOOR_CLIP = "open";

  template <class V>
  void Visit(V& v) {
    v("delayTime", delayTime);
    v("mTrans", mTrans);
  }

  // The door group's clip components as they are now play "open" after delayTime seconds,
  // with the door sound.
  void PlayInitAni();
  // At once: every clip component of trans and its active descendants plays its default clip.
  void PlayInitAni(engine::Transform* trans);

  float delayTime = 1.0f;
  engine::Ref<engine::Transform> mTrans;
};

class WaypointCam : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("WaypointsColor", WaypointsColor);
    v("draw", draw);
  }

  // The run's waypoints, shared by every fly camera; filled by the latest holder created.
  static std::vector<engine::Ref<engine::Transform>>& waypoints();
  // Makes the run's waypoint list; called by the run's start.
  static void StartRun();

  void Awake() override;

  engine::Color WaypointsColor{1.0f, 0.0f, 0.0f, 1.0f};
  bool draw = true;
};

class FlyCam : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("currentWaypoint", currentWaypoint);
    v("rotateSpeed", rotateSpeed);
    v("moveSpeed", moveSpeed);
    v("magnitudeMax", magnitudeMax);
  }

  void Update() override;

  int currentWaypoint = 0;
  float rotateSpeed = 1.0f;
  float moveSpeed = 10.0f;
  float magnitudeMax = 10.0f;
};
