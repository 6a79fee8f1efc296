// What the shot camera offers beside the shot cycle: the straight follow at a
// projectile's speed and its path, the curve path, the highest ground under a path, and the
// burning-hit template kept in the camera's store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "game/core/Bezier.h"
#include "game/shooting/CameraHelper.h"
#include "game/shooting/LocalMoveCamera.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

using Status = LocalMoveCamera::status;

namespace {

struct CameraWorld {
  testsupport::TestWorld world;
  LocalMoveCamera* cam = world.CreateWith<LocalMoveCamera>("TrackCamera");
  engine::Transform* head = world.Create("Head")->GetTransform();
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

void Box(testsupport::TestWorld& world, glm::vec3 centre, glm::vec3 size) {
  engine::GameObject* go = world.Create("Ground");
  go->GetTransform()->SetPosition(centre);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
}

}  // namespace

// From rest: the path's ends are offset as the follow's offsets say, its time is the length
// plus 30 over the speed, and the camera runs from the raised start to the end, never under
// the ground height + 2, looking at the head. A second call while tracking changes nothing.
TEST(LocalMoveCameraStraightFollow, RunsFromTheRaisedStartToTheEndAtTheSpeed) {
  CameraWorld w;
  w.head->SetPosition(glm::vec3(0.0f, 1.0f, 80.0f));
  w.cam->OnTrackEx(60.0f, 1.0f, w.head, glm::vec3(0, 1, 0), glm::vec3(0, 1, 60), glm::vec3(3, 1, 60),
                   1000.0f);
  LocalMoveCamera& c = *w.cam;
  EXPECT_EQ(c.curStatus, Status::Track);
  ExpectNear(c.m_windPos, glm::vec3(3, 1, 60));
  ExpectNear(c.m_direction, glm::vec3(0, 0, 1));
  EXPECT_GE(c.m_startPos.x, -8.0f);
  EXPECT_LE(c.m_startPos.x, -4.0f);
  EXPECT_FLOAT_EQ(c.m_startPos.y, 3.0f);
  EXPECT_GE(c.m_targetPos.x, -2.0f);
  EXPECT_LE(c.m_targetPos.x, 0.0f);
  EXPECT_FLOAT_EQ(c.m_targetPos.y, 0.5f);
  EXPECT_FLOAT_EQ(c.m_targetPos.z, 60.0f);
  EXPECT_FLOAT_EQ(c.m_moveTime, 1.5f);
  EXPECT_FLOAT_EQ(c.m_fGroundMaxHeight, 3.0f);
  ExpectNear(c.GetTransform()->GetPosition(), c.m_startPos);

  const glm::vec3 target = c.m_targetPos;
  c.OnTrackEx(10.0f, 9.0f, w.head, glm::vec3(5), glm::vec3(6), glm::vec3(7), 1.0f);
  ExpectNear(c.m_targetPos, target);

  w.world.StepSeconds(0.75);
  const glm::vec3 mid = c.GetTransform()->GetPosition();
  EXPECT_NEAR(mid.z, 30.0f, 1.0f);
  EXPECT_FLOAT_EQ(mid.y, 3.0f);  // the path dips under the ground height; the camera does not
  ExpectNear(c.m_lastLookAtPos, w.head->GetPosition());
  w.world.StepSeconds(1.0);
  ExpectNear(c.GetTransform()->GetPosition(), glm::vec3(target.x, 3.0f, 60.0f));
  EXPECT_FALSE(c.CorTrack.IsRunning());
}

// Beyond MaxDis the camera only creeps 0.1 a frame; a reset ends the path; a
// follow without speed is at its end at once, with a warning.
TEST(LocalMoveCameraStraightFollow, CreepsBeyondTheLimitStopsOnResetAndSurvivesNoSpeed) {
  {
    CameraWorld w;
    w.cam->OnTrackEx(60.0f, -10.0f, w.head, glm::vec3(0), glm::vec3(0, 0, 60), glm::vec3(0, 0, 60), 20.0f);
    w.world.StepSeconds(1.0);
    const float z = w.cam->GetTransform()->GetPosition().z;
    EXPECT_GT(z, 20.0f);
    EXPECT_LT(z, 20.0f + 0.1f * 30.0f);
  }
  {
    // The frame after the reset takes the path's last step, as the half follow does.
    CameraWorld w;
    w.cam->OnTrackEx(60.0f, 0.0f, w.head, glm::vec3(0), glm::vec3(0, 0, 60), glm::vec3(0, 0, 60), 1000.0f);
    w.world.StepSeconds(0.3);
    w.cam->OnReset();
    w.world.Step();
    EXPECT_FALSE(w.cam->CorTrack.IsRunning());
    const glm::vec3 last = w.cam->GetTransform()->GetPosition();
    w.world.StepSeconds(0.5);
    ExpectNear(w.cam->GetTransform()->GetPosition(), last);
  }
  {
    CameraWorld w;
    testsupport::LogCapture log;
    w.cam->OnTrackEx(0.0f, 0.0f, w.head, glm::vec3(0), glm::vec3(0, 0, 60), glm::vec3(0, 0, 60), 1000.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "has no duration")) << log.Text();
    ExpectNear(w.cam->GetTransform()->GetPosition(), glm::vec3(w.cam->m_targetPos.x, 2.0f, 60.0f));
    w.world.Step(2);
    EXPECT_FALSE(w.cam->CorTrack.IsRunning());
  }
}

// The curve path moves its three points back (the start aside, the middle up) and follows the
// curve through them over the path's time.
TEST(LocalMoveCameraCurve, MovesThePointsBackAndFollowsTheCurve) {
  CameraWorld w;
  LocalMoveCamera& c = *w.cam;
  c.m_startPos = glm::vec3(0, 2, 0);
  c.m_midPos = glm::vec3(0, 6, 40);
  c.m_targetPos = glm::vec3(0, 1, 80);
  c.m_moveTime = 1.0f;
  c.StartCoroutine(c.coMoveUpdate1());
  ExpectNear(c.m_startPos, glm::vec3(5, 2, -30));
  ExpectNear(c.m_midPos, glm::vec3(0, 8, 10));
  ExpectNear(c.m_targetPos, glm::vec3(0, 1, 50));
  ExpectNear(c.GetTransform()->GetPosition(), c.m_startPos);
  const KT::Util::Bezier curve(c.m_startPos, c.m_midPos, c.m_targetPos);
  w.world.StepSeconds(0.5);
  ExpectNear(c.GetTransform()->GetPosition(), curve.GetPointAtTime(0.5f), 0.5f);
  w.world.StepSeconds(0.6);
  ExpectNear(c.GetTransform()->GetPosition(), c.m_targetPos);
}

// Two points run from the second to the first (the second itself is never sampled), three or
// more along the curve; no ground below is minus infinity, fewer than two points 0.
TEST(CameraHelper, GetMaxHeightIsTheHighestGroundUnderThePath) {
  testsupport::TestWorld world;
  Box(world, glm::vec3(0, -0.5f, 50), glm::vec3(20, 1, 100));  // ground: top at 0
  Box(world, glm::vec3(0, 2, 50), glm::vec3(4, 4, 4));         // a block at z 48..52: top at 4
  Box(world, glm::vec3(30, 6, 0), glm::vec3(1, 4, 1));         // off the ground, top at 8
  world.Step();
  using V = std::vector<glm::vec3>;
  struct Case {
    const char* what;
    V pos;
    float total;
    float expected;
  } cases[] = {
      {"over the block", V{{0, 10, 90}, {0, 10, 10}}, 2.0f, 4.0f},
      {"ground only", V{{0, 10, 40}, {0, 10, 10}}, 2.0f, 0.0f},
      {"only the unsampled start over the high block", V{{0, 10, 60}, {30, 10, 0}}, 2.0f, 0.0f},
      {"curve over the block", V{{0, 10, 20}, {0, 10, 50}, {0, 10, 80}}, 1.0f, 4.0f},
      {"no ground below", V{{-80, 10, 0}, {-90, 10, 0}}, 1.0f, -std::numeric_limits<float>::infinity()},
      {"one point", V{{0, 10, 50}}, 1.0f, 0.0f},
      {"no time: the end only", V{{0, 10, 30}, {0, 10, 50}}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CameraHelper::GetMaxHeight(c.total, c.pos), c.expected);
  }
}

// The burning-hit template lands in the camera's store with the load's progress reported up
// to 1; without the template the load is logged and nothing is stored.
TEST(LocalMoveCameraEffects, LoadEnvCollisionFXFromPoolKeepsTheBurningTemplate) {
  using Mat = LocalMoveCamera::EnvMaterials;
  {
    CameraWorld w;
    testsupport::ShippedContent content;
    std::vector<float> progress;
    w.cam->LoadEnvCollisionFXFromPool([&](float p) { progress.push_back(p); });
    w.world.Step(10);
    ASSERT_TRUE(w.cam->mPrefabDict.count(Mat::Zombie_Fire));
    engine::GameObject* tmpl = w.cam->mPrefabDict[Mat::Zombie_Fire].Get();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetName(), "Zombie_Fire");
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(w.cam->Fx_Dic.empty());  // a template only: no copies are made
  }
  CameraWorld w;
  testsupport::LogCapture log;
  w.cam->LoadEnvCollisionFXFromPool();
  w.world.Step(10);
  EXPECT_TRUE(w.cam->mPrefabDict.empty());
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "res(Prefabs/Effect/Zombie_Fire,Zombie_Fire) load result is null"))
      << log.Text();
}
