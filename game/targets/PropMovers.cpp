/*
 * Moves props by writing their transforms from Update, steered by flags that the other methods
 * set. The sliding mover gathers its riders in Start, Play raises mIsUpdate, and Update then turns
 * elapsed real time into a position and shifts the riders by the same offset. The arc mover idles
 * until IsRiseUp is set, watches the distance from the rest point, and then goes through BeginFly,
 * a sampled curve and EndFly, which gives the body back to physics. The two classes share no
 * state.
 */
#include "game/targets/PropMovers.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/kelvo/Game.h"
#include "game/data/PlayerInfo.h"
#include "game/targets/PhysicPlayBreakCtrl.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetMediator.h"

BOLTMERE_REGISTER_COMPONENT(PhysicPlayMoveCtrl, "PhysicPlayMoveCtrl")
BOLTMERE_REGISTER_COMPONENT(PhysicPlayParabolaCtrl, "PhysicPlayParabolaCtrl")

namespace {

constexpr float kLeaveDistance = 0.5f;  // off the rest point: take off; this near the end: land
constexpr float kSpinFactor = -5.0f;

float RealNow() { return engine::Time::GetRealtimeSinceStartup(); }

// The current player's round wins; without a mediator or a player the target's own mShootRound
// stands in.
std::int32_t CurrentRound(const TargetObject& target) {
  TargetMediator* m = target.mediator();
  PlayerInfo* player = m ? m->CurPlayer() : nullptr;
  return player ? player->curRound : target.mShootRound;
}

}  // namespace

// --- PhysicPlayMoveCtrl ---------------------------------------------------------------------

void PhysicPlayMoveCtrl::Start() {
  if (PhysicPlayBreakCtrl* prop = breakCtrl.Get()) {
    TargetObject* target = prop->GetTargetObj();
    const TargetData* shape = target ? target->m_shape.Get() : nullptr;
    TargetManager* manager = target ? target->GetTargetMgr() : nullptr;
    if (shape && manager) {
      const std::vector<TargetObject*> round = manager->GetRoundTargets(CurrentRound(*target));
      // Only live targets that have a shape are taken; a listed id with no such target in the
      // round is skipped.
      for (std::int32_t id : shape->moveRigiBody) {
        auto it = std::find_if(round.begin(), round.end(), [id](const TargetObject* t) {
          return t && !t->IsDead() && t->row().ID == id && t->m_objShape;
        });
        if (it == round.end()) continue;
        // Both lists grow together, so index i means the same rider in each; MoveSubObject depends
        // on that.
        mSubList.emplace_back((*it)->m_objShape.Get());
        mSubOriginPosList.push_back((*it)->m_objShape->GetTransform()->GetPosition());
      }
    }
  }
  // Both ends of the path are fixed here, so a later change to moveDestPos has no effect.
  from = GetTransform()->GetPosition();
  to = moveDestPos;
  if (during <= 0.0f) return;
  if (delay != 0.0f)
    mCor = kelvo::Game::DelayedCall(this, &PhysicPlayMoveCtrl::Play, delay);
  else
    Play();
}

void PhysicPlayMoveCtrl::Play() {
  // Play restarts the clock, so elapsed time counts from this call and not from Start.
  mLastUpdateTime = RealNow();
  mIsUpdate = true;
}

void PhysicPlayMoveCtrl::Update() {
  if (!mIsUpdate) return;
  const float now = RealNow();
  // The delay is waited once more on real time before the first pass (as the movers always have).
  if (delay > 0.0f) {
    // With a delay of 2, the delayed call waits 2 s of game time, Play stamps the clock, and this
    // test holds for 2 s more of real time. Zeroing the delay afterwards keeps later passes from
    // waiting again.
    if (now - mLastUpdateTime <= delay) return;
    mLastUpdateTime = now;
    delay = 0.0f;
  }
  const float e = now - mLastUpdateTime;
  if (e < during) {
    // With during = 4 and e = 1, p is 0.25 going out and 0.75 coming back.
    const float p = mReverse ? 1.0f - e / during : e / during;
    // The clamp keeps the object between the two ends even where the curve overshoots 0 or 1.
    const float a = std::clamp(animationCurve.Evaluate(p), 0.0f, 1.0f);
    mPos = from + (to - from) * a;
    GetTransform()->SetPosition(mPos);
    MoveSubObject();
  } else if (e > during) {
    switch (ballMoveType) {
      case MoveType::One:
        mIsUpdate = false;  // stays where the last step put it
        break;
      case MoveType::Loop:
        mLastUpdateTime = now;
        GetTransform()->SetPosition(from);
        break;
      case MoveType::PingPang:
        // The next pass reads the curve from 1 down to 0, so the return retraces the outward path
        // with its easing mirrored in time.
        mReverse = !mReverse;
        mLastUpdateTime = now;
        break;
    }
  }
}

// Positions are rebuilt from the recorded origins and never accumulated, so riders don't drift. If
// the mover has gone 3 units along x, a rider recorded at x = 10 is put at 13.
void PhysicPlayMoveCtrl::MoveSubObject() {
  const glm::vec3 offset = mPos - from;
  for (std::size_t i = 0; i < mSubList.size() && i < mSubOriginPosList.size(); ++i)
    if (engine::GameObject* go = mSubList[i].Get()) go->GetTransform()->SetPosition(mSubOriginPosList[i] + offset);
}

void PhysicPlayMoveCtrl::OnDestroy() {
  // A call still pending must not reach Play once the component is gone.
  kelvo::Game::CancelCall(mCor);
  mCor = {};
  mIsUpdate = false;
}

// --- PhysicPlayParabolaCtrl -----------------------------------------------------------------

void PhysicPlayParabolaCtrl::Start() {
  mRigi = GetComponent<engine::Rigidbody>();
  mOriginPos = GetTransform()->GetPosition();
}

void PhysicPlayParabolaCtrl::Update() {
  engine::Transform* body = mRigi ? mRigi->GetTransform() : GetTransform();
  if (IsUpdate) {
    if (!mBezier) mBezier.emplace(mStartPos, mMiddlePos, endPos);
    // A flight of no duration (no distance, or no speed) is over at once.
    const float t = mSetpTime > 0.0f ? std::min(1.0f, (engine::Time::GetTime() - mStartTime) / mSetpTime) : 1.0f;
    body->SetPosition(mBezier->GetPointAtTime(t));
    body->Rotate(randomRot * engine::Time::GetDeltaTime() * kSpinFactor, engine::Space::World);
    // Landing is judged by distance and not by t, so it can come slightly before t reaches 1.
    if (glm::length(body->GetPosition() - endPos) < kLeaveDistance) EndFly();
    return;
  }
  if (IsRiseUp && glm::length(body->GetPosition() - mOriginPos) > kLeaveDistance) BeginFly();
}

// Turns the armed state into a flight. Gravity goes off and the body becomes kinematic first,
// since physics would otherwise fight the positions that Update writes.
void PhysicPlayParabolaCtrl::BeginFly() {
  IsRiseUp = false;
  if (engine::Rigidbody* rb = mRigi.Get()) {
    rb->SetUseGravity(false);
    rb->SetIsKinematic(true);
  }
  engine::Transform* body = mRigi ? mRigi->GetTransform() : GetTransform();
  mStartPos = body->GetPosition();
  mStartTime = engine::Time::GetTime();
  // 50 units at speed 10 take 5 s. The arc is longer than the straight line measured here, so the
  // body really travels faster than mFlySpeed.
  mSetpTime = mFlySpeed > 0.0f ? glm::length(endPos - mStartPos) / mFlySpeed : 0.0f;
  // The height is absolute, not relative to the start. A quadratic curve only approaches its
  // control point: with both ends at height 0 and flyHeight 80, the top of the arc is at 40.
  mMiddlePos = glm::vec3((endPos.x + mStartPos.x) / 2.0f, flyHeight, (endPos.z + mStartPos.z) / 2.0f);
  randomRot = glm::vec3(engine::Random::Range(0.0f, 10.0f), engine::Random::Range(0.0f, 10.0f),
                        engine::Random::Range(0.0f, 10.0f));
  // Each flight runs on its own curve from this take-off.
  mBezier.reset();
  IsUpdate = true;
}

void PhysicPlayParabolaCtrl::EndFly() {
  IsUpdate = false;
  if (engine::Rigidbody* rb = mRigi.Get()) {
    rb->SetUseGravity(true);
    // The body must stop being kinematic before the impulse, because a kinematic body ignores
    // forces.
    rb->SetIsKinematic(false);
    rb->AddForce(glm::vec3(0.0f, -explosionForce, 0.0f), engine::ForceMode::Impulse);
  }
}

void PhysicPlayParabolaCtrl::OnDestroy() {
  IsUpdate = false;
  IsRiseUp = false;
  mBezier.reset();
}
