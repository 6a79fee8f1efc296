// A shot that misses, played through the input source on the shipped rig: the finger drags
// and holds away from the round's one target and lifts; the flight finds no target, and the
// shot camera takes its miss path: "SHOOT_MISS" with its focus limit, the focus on the miss,
// and one end of the shot for the battle view.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "MatchWorld.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"
#include "engine/Physics/BoxCollider.h"
#include "game/core/Messenger.h"
#include "game/data/ShootData.h"
#include "game/shooting/DragProcessor.h"
#include "game/shooting/LocalMoveCamera.h"
#include "game/targets/TargetManager.h"
#include "support/InputDriver.h"

namespace {

using Status = Shooter::Shoot_Status;

struct MissWorld {
  matchtest::MatchWorld m{1, 5};
  FieldManager field;
  Shooter* shooter = nullptr;
  TargetObject* target = nullptr;

  // The rig as the battle loader leaves it, its shot camera ending the shot for the view as the
  // battle view binds it, and one ring target 5 degrees right of and 2.5 above the line of aim.
  bool Build() {
    shooter = m.InstallShippedRig(field);
    if (!shooter || !shooter->TrackCamera()) return false;
    const glm::vec3 eye = shooter->eyeCamera->GetTransform()->GetPosition();
    const glm::vec3 ahead = glm::normalize(shooter->m_transScopePos->GetPosition() - eye);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
    const glm::vec3 up = glm::normalize(glm::cross(ahead, right));
    const glm::vec3 dir =
        glm::normalize(ahead + std::tan(glm::radians(5.0f)) * right + std::tan(glm::radians(2.5f)) * up);
    target = m.AddTarget(0, 101);
    engine::GameObject* go = target->m_objShape.Get();
    go->GetTransform()->SetPosition(eye + 30.0f * dir);
    go->SetTag("target");
    auto* ctrl = go->AddComponent<kelvo::TargetController>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(1.6f, 1.6f, 0.5f));
    ctrl->colliders.push_back({box, 10});
    target->m_dicScoreColliders.clear();
    target->targetCtrl = ctrl;
    return true;
  }

  bool Ready() const {
    return shooter->loadStatus == 31 && shooter->GetStatus() == Status::Idle &&
           KT::Util::DragProcessor::IsActivated() && !shooter->bulletFlying;
  }
};

}  // namespace

TEST(ShotMiss, AShotAimedOffTheTargetTakesTheCamerasMissPath) {
  MissWorld w;
  ASSERT_TRUE(w.Build());
  testsupport::TestWorld& world = w.m.w.world;
  LocalMoveCamera* cam = w.shooter->TrackCamera();
  ShootView* view = w.m.view;
  int finished = 0;
  LocalMoveCamera::status atFinish = LocalMoveCamera::status::None;
  cam->CameraTrackFinished = [&] {
    ++finished;
    atFinish = cam->curStatus;
    view->trackCameraEvent();
  };
  std::vector<float> misses;
  int done = 0;
  Messenger::AddListener<float>("SHOOT_MISS", [&](float z) { misses.push_back(z); });
  Messenger::AddListener<float, bool>("SHOOT_DONE", [&](float, bool) { ++done; });

  // The rig waits behind the menu; the level starts as the menu's start button starts it.
  for (int i = 0; i < 600 && w.shooter->loadStatus != 15; ++i) world.Step();
  world.StepSeconds(0.1);
  Messenger::Broadcast("START");
  for (int i = 0; i < 600 && !w.Ready(); ++i) world.Step();
  ASSERT_TRUE(w.Ready()) << "loadStatus " << w.shooter->loadStatus;

  // Down at a free spot, then a slow drag down and to the left (away from the target), moving
  // every frame as a finger does, until the aim has zoomed in; then the lift.
  testsupport::InputDriver input(world);
  glm::vec2 finger(engine::Screen::GetWidth() * 0.7f, engine::Screen::GetHeight() * 0.35f);
  input.Down(finger);
  world.Step();
  for (int f = 0; f < 240 && w.shooter->GetAimStatus() != Shooter::Aiming_Status::Aim_End; ++f) {
    finger += glm::vec2(-1.0f, -1.0f);
    input.Move(finger);
    world.Step();
  }
  ASSERT_EQ(w.shooter->GetStatus(), Status::Aiming);
  ASSERT_EQ(w.shooter->GetAimStatus(), Shooter::Aiming_Status::Aim_End);
  input.Up();
  for (int i = 0; i < 600 && finished == 0; ++i) world.Step();

  ASSERT_EQ(finished, 1);
  std::shared_ptr<ShootData> shot = matchtest::MatchWorld::Player().curShoot();
  ASSERT_TRUE(shot);
  EXPECT_FALSE(shot->getHited());
  EXPECT_EQ(misses, std::vector<float>{view->targetMgr->get_Max_Tractor_Z()});
  EXPECT_EQ(done, 0);
  EXPECT_EQ(atFinish, LocalMoveCamera::status::Focus);
  EXPECT_FALSE(w.target->IsDead());
  world.Step(120);
  EXPECT_EQ(finished, 1);  // one end per shot
}
