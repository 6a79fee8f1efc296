// STAND-IN until the projectile lands: the least of the arrow's flight calls that the shot
// hand-off and the shot camera make. The flight applies no hits: it waits the shot's hit
// time, puts the arrow at the end point and hands the arrival to the shot camera.
#include <algorithm>

#include "engine/Core/Time.h"
#include "engine/Routine/Awaitables.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/data/ShootData.h"
#include "game/shooting/BattleRig.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"

namespace {
engine::Routine LeastFlight(engine::Ref<ArrowObject> arrow, std::shared_ptr<ShootData> data, TargetManager* targets) {
  const float start = engine::Time::GetTime();
  const float flyTime = std::max(0.0f, data->hitTime);
  co_await engine::NextFrame{};
  while (engine::Time::GetTime() - start <= flyTime) co_await engine::NextFrame{};
  ArrowObject* a = arrow.Get();
  if (!a) co_return;
  a->GetTransform()->SetPosition(data->fireDestPos);
  if (LocalMoveCamera* cam = a->mCam.Get()) cam->OnCollision(a->final_to.Get(), a, data, targets);
}
}  // namespace

void ArrowObject::keepTrans() {
  bPos = GetTransform()->GetPosition();
  bRotation = GetTransform()->GetEulerAngles();
}

void ArrowObject::restoreTrans() {
  if (!bRef) return;
  GetTransform()->SetPosition(bPos);
  GetTransform()->SetEulerAngles(bRotation);
}

void ArrowObject::playArrowFlight() {
  if (engine::Animation* anim = m_aniShape.Get()) OrrinAnimUtility::SafePlay(anim, "Arrow_Rotate");
}

void ArrowObject::Shoot(std::shared_ptr<ShootData> data, TargetManager* targetMgr, float velocity,
                        LocalMoveCamera* local) {
  arrowSpeed = velocity;
  mCam = local;
  if (!data) return;
  GetGameObject()->SetActive(true);
  if (GetGameObject()->GetActiveInHierarchy()) StartCoroutine(LeastFlight(this, std::move(data), targetMgr));
}

void ArrowObject::PlayHitAnimation(const ShootData*) {
  if (engine::Animation* anim = m_aniShape.Get()) {
    anim->Stop("Arrow_Rotate");
    OrrinAnimUtility::SafePlay(anim, "Hit");
  }
}

void ArrowObject::ResetParent() {}

void ArrowObject::stopArrowEffect(ArrowState state) {
  if (bRef && arrowFx) arrowFx->stopArrowFx(state);
}

void ArrowEffectManager::playArrowFx(ArrowState, engine::Transform*, glm::vec3) {}
void ArrowEffectManager::stopArrowFx(ArrowState) {}
