// The shot camera's arrival: "SHOOT_MISS"/"SHOOT_DONE", the focus on the miss or the hit, the
// per-material hit effects and sounds, where the arrow settles, the hit count on the target's
// animators, and the one CameraTrackFinished that ends the shot.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Core/Math.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/ResourceRequest.h"
#include "engine/Resources/Resources.h"
#include "engine/Core/Awaitables.h"
#include "game/core/Ease.h"
#include "game/core/Messenger.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/ShootData.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/BattleRig.h"
#include "game/shooting/LocalMoveCamera.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"

namespace {
using EnvMaterials = LocalMoveCamera::EnvMaterials;
using HitObjectType = LocalMoveCamera::HitObjectType;
using KT::Sound::SoundEnum;

// Cast from a bare number and passed as the cache mode of each material effect load in
// loadEnvCollisionFx.
constexpr auto kNoCachePrefab = static_cast<KT::Loader::ResCacheMode>(5);
constexpr const char* kEffectRoot = "Prefabs/Effect/";
// Materials grass (1) .. brick (9) have hit effects; their names are the template names.
constexpr const char* kMaterialNames[] = {"grass", "rock", "wood", "wood_big", "metal",
                                          "concrete", "sand", "cloth", "brick"};
// The burning-hit effect, kept as a template only.
constexpr const char* kZombieFire = "Zombie_Fire";
constexpr float kStartDelay = 0.2f;        // before the hit focus moves (not fast)
constexpr float kTrackDuration = 1.5f;     // the hit focus's ease (not fast)
constexpr float kFastDuration = 0.5f;      // the hit focus's ease and end when fast
constexpr float kHitEnd = 1.0f;            // the hit focus's end (tracking, not fast)
constexpr float kMissDuration = 0.6f;      // the miss focus
constexpr float kMissEase = 0.7f;          // the miss focus's ease
constexpr float kMissGroundFarZ = 250.0f;  // a ground miss nearer than this looks at the aim point
constexpr float kEffectSpread = 0.2f;      // seconds over which the later effect copies start

// A shotgun shot counts as fast whatever the contrast test says. The hit focus then waits for the
// end of the frame instead of kStartDelay and ends after kFastDuration. The miss focus asks the
// contrast test directly and keeps its own timing.
bool Fast(const ShootData& data) {
  return kelvo::ContrastTest::fastShooting() || data.weaponType == Global::WeaponType::Shotgun;
}

// Animators without a HitCount parameter are skipped, as is a null one, so callers can pass
// whatever they find in the hierarchy.
void RaiseHitCount(engine::Animator* a) {
  if (a && a->HasParameter("HitCount")) a->SetInteger("HitCount", a->GetInteger("HitCount") + 1);
}
}  // namespace

// A material without a case here yields None, and PlayFX then shows the effect without a sound.
SoundEnum LocalMoveCamera::MaterialSound(EnvMaterials mat) {
  switch (mat) {
    case EnvMaterials::grass:
      return SoundEnum::SE_MISSGRASS;
    case EnvMaterials::rock:
    case EnvMaterials::brick:
      return SoundEnum::SE_MISS_ROCKS;
    case EnvMaterials::wood:
      return SoundEnum::SE_MISS_WOOD;
    case EnvMaterials::metal:
      return SoundEnum::SE_MISS_METAL;
    case EnvMaterials::concrete:
    case EnvMaterials::sand:
      return SoundEnum::SE_MISS_WALL;
    case EnvMaterials::cloth:
      return SoundEnum::SE_MISS_CLOTH;
    default:
      return SoundEnum::None;
  }
}

void LocalMoveCamera::OnDestroy() {
  // The copies are scene objects of their own; they go with the camera that made them.
  for (auto& [mat, copies] : Fx_Dic)
    for (auto& fx : copies)
      if (DelayDisable* d = fx.Get()) engine::Object::Destroy(d->GetGameObject());
  Fx_Dic.clear();
  mPrefabDict.clear();
}

void LocalMoveCamera::loadEnvCollisionFx() {
  // A second load replaces the copies of the first instead of leaving them in the scene.
  for (auto& [mat, copies] : Fx_Dic)
    for (auto& fx : copies)
      if (DelayDisable* d = fx.Get()) engine::Object::Destroy(d->GetGameObject());
  Fx_Dic.clear();
  // The loads finish later, perhaps after the camera is gone, so the callback holds a Ref and
  // checks it before touching the dictionary.
  engine::Ref<LocalMoveCamera> self(this);
  for (const char* name : kMaterialNames) {
    auto done = [self](engine::Object* obj, const std::string&, const std::string& asset) {
      LocalMoveCamera* cam = self.Get();
      auto* tmpl = dynamic_cast<engine::GameObject*>(obj);
      if (!cam || !tmpl) return;
      // The material is worked out from the asset name, so the entries of kMaterialNames must be
      // names that getMaterial knows. Until its callback has run, a material has no entry and
      // playMaterialSE plays no effect for it.
      const auto mat = static_cast<EnvMaterials>(KT::Data::CommonDefines::getMaterial(asset));
      auto& copies = cam->Fx_Dic[mat];
      for (auto& slot : copies) {
        engine::GameObject* copy = engine::Instantiate(tmpl);
        DelayDisable* fx = copy ? copy->GetComponent<DelayDisable>() : nullptr;
        if (!fx) {
          engine::Log::Error("LocalMoveCamera: the hit effect \"" + asset + "\" has no DelayDisable; it is not played");
          if (copy) engine::Object::Destroy(copy);
          // Erasing the entry ends the life of the array that copies refers to, so the return has
          // to follow at once. With no entry left, playMaterialSE passes over this material.
          cam->Fx_Dic.erase(mat);
          return;
        }
        fx->EnableZ = false;
        // The copy is stopped before it is stored, so it waits in its slot until PlayFX starts it.
        fx->StopEff();
        slot = fx;
      }
    };
    KT::Loader::ResLoaderMgr::Instance().LoadAsync(std::string(kEffectRoot) + name, name, kNoCachePrefab, nullptr,
                                                   done);
  }
}

void LocalMoveCamera::OnCollision(TargetObject* target, ArrowObject* arrow, std::shared_ptr<ShootData> data,
                                  TargetManager* targetMgr) {
  // Both focus coroutines read the shot data without a null test, so a missing one is replaced by
  // a default here.
  if (!data) data = std::make_shared<ShootData>();
  const float maxTrackerZ = targetMgr ? targetMgr->get_Max_Tractor_Z() : 0.0f;
  if (!target) {
    curStatus = status::Focus;
    StartCoroutine(coUpdateMiss(data, arrow, data->targetMat, data->targetType, maxTrackerZ));
    Messenger::Send<Events::ShootMiss>(maxTrackerZ);
    return;
  }

  const bool stops = target->IsStopArrowMoving();
  const std::shared_ptr<ShootResult> last = data->getFinalHitTarget();
  // The limit bounds the camera's travel and is also sent with ShootDone. A target that stops the
  // arrow puts it 10 units before the final hit: a hit at z = 60 gives 50. Without a final hit the
  // tracker maximum is used, and a target that lets the arrow through uses the nearest target's z.
  float limit = targetMgr ? targetMgr->Min_Target_Z() : 0.0f;
  if (stops) limit = last ? last->hitRealPos.z - 10.0f : maxTrackerZ;
  curStatus = status::Focus;
  // Stored before the coroutine starts, because it takes the arrow head from here after its delay
  // and reads the length on every following step.
  if (arrow) {
    m_arrowHeadTrans = arrow->m_transHeader;
    m_targetLength = arrow->CurrArrowLength();
  }
  StopTrack();
  StartCoroutine(coUpdateCollisionMoveTarget(data, arrow, limit));

  if (stops && arrow) {
    arrow->PlayHitAnimation(data.get());
    // A scored hit sparkles by its score index. Otherwise, a target with a targetCtrl runs the
    // spark on the hit collider's "Spark" child, and a missing collider or child simply means no
    // spark.
    if (last && last->hitScoreIndex >= 0) {
      target->sparkleOnCollision(arrow, last->hitScoreIndex);
    } else if (target->targetCtrl && last) {
      engine::Collider* collider = last->hitCollider.Get();
      if (engine::Transform* spark = collider ? collider->GetTransform()->Find("Spark") : nullptr)
        StartCoroutine(target->spark(spark));
    }
  }
  if (arrow) {
    if (arrow->arrowFx) arrow->arrowFx->stopArrowFx(ArrowState::fly);
    arrow->ResetParent();
  }
  // Sent while the focus is still under way; the shot itself ends later, when the coroutine raises
  // CameraTrackFinished.
  Messenger::Send<Events::ShootDone>(limit, stops);
  CountHit(target);
}

// Raises the target's own animator first, then those above and below its centre. The target must
// not be null; OnCollision has already taken the miss path in that case.
void LocalMoveCamera::CountHit(TargetObject* target) {
  engine::Animator* own = target->animator.Get();
  RaiseHitCount(own);
  engine::Transform* center = target->transCenter.Get();
  if (!center) return;
  // An animator on the centre itself is in both lists and is raised twice.
  auto others = [own](const std::vector<engine::Animator*>& list) {
    // The target's own animator can turn up in these lists too; it has been raised already and is
    // left out. Animators without a controller are skipped.
    for (engine::Animator* a : list)
      if (a != own && a->GetRuntimeAnimatorController()) RaiseHitCount(a);
  };
  others(center->GetGameObject()->GetComponentsInParent<engine::Animator>());
  others(center->GetGameObject()->GetComponentsInChildren<engine::Animator>());
}

void LocalMoveCamera::RaiseTrackFinished() {
  if (CameraTrackFinished) CameraTrackFinished();
}

engine::Routine LocalMoveCamera::coUpdateCollisionMoveTarget(std::shared_ptr<ShootData> data,
                                                             engine::Ref<ArrowObject> arrowObj,
                                                             float max_distance_target) {
  const bool fast = Fast(*data);
  playMaterialSE(data, arrowObj.Get(), data->targetMat);
  if (fast)
    co_await engine::EndOfFrame{};
  else
    co_await engine::WaitForSeconds{kStartDelay};

  const float start = engine::Time::GetTime();
  const float moveTime = fast ? kFastDuration : kTrackDuration;
  float rate = 0.0f;
  const glm::vec3 origin = GetTransform()->GetPosition();
  engine::Transform* headTrans = m_arrowHeadTrans.Get();
  // Held as a Ref because the arrow may be destroyed between frames; the loop tests it again on
  // each pass.
  const engine::Ref<engine::GameObject> head = headTrans ? headTrans->GetGameObject() : nullptr;
  // After a hit with penetration the camera stays where it is, and the loop only lets
  // kFastDuration run out.
  const bool noTrack = data->getHited() && data->containPenetrative;
  const float endTime = noTrack || fast ? kFastDuration : kHitEnd;
  if (_followActive && m_trackMethod == TrackMethod::Look && data->targetMat != EnvMaterials::miss)
    CloseUpShot(glm::vec3(-1.0f, 0.0f, -12.0f), *data);
  co_await engine::NextFrame{};

  while (true) {
    const float elapsed = engine::Time::GetTime() - start;
    if (!noTrack) {
      // A break rather than a co_return, so that CameraTrackFinished is still raised when the head
      // is missing or inactive.
      if (!head || !head->GetActiveInHierarchy()) break;
      if (m_trackMethod == TrackMethod::FollowHalf) {
        // The ease runs on elapsed × rate, rate growing by the frame time: roughly elapsed².
        const float a = Ease::CubicOut(1.0f, elapsed * rate, moveTime, 0.0f);
        rate += engine::Time::GetDeltaTime();
        // One arrow length back from the target along the flight, then 10 units back in z. With
        // the target at z = 100, direction (0, 0, 1) and length 1, the goal is z = 89.
        const glm::vec3 goal = m_targetPos - m_direction * m_targetLength + glm::vec3(0.0f, 0.0f, -10.0f);
        MoveWithin(engine::math::Lerp(origin, goal, a), max_distance_target, !fast);
      }
    }
    if (elapsed >= endTime) break;
    co_await engine::NextFrame{};
  }
  RaiseTrackFinished();
}

// Starts without a delay, turns and moves the camera toward the miss for kMissDuration, then
// settles the arrow by what it struck and ends the shot.
engine::Routine LocalMoveCamera::coUpdateMiss(std::shared_ptr<ShootData> data, engine::Ref<ArrowObject> arrowObj,
                                              EnvMaterials hitted, HitObjectType objType,
                                              float max_dis_target_offset) {
  const float start = engine::Time::GetTime();
  const glm::vec3 origin = GetTransform()->GetPosition();
  // A ground miss with m_windPos.z at 200 looks at m_targetPos; at 300, or for another object
  // type, the camera looks at m_windPos.
  const glm::vec3 lookGoal =
      objType == HitObjectType::Ground && m_windPos.z <= kMissGroundFarZ ? m_targetPos : m_windPos;
  const glm::vec3 dest = lookGoal - m_direction * 10.0f;
  playMaterialSE(data, arrowObj.Get(), hitted);
  if (!kelvo::ContrastTest::fastShooting() && data->weaponType == Global::WeaponType::Riflt &&
      m_trackMethod == TrackMethod::Look && data->targetMat != EnvMaterials::miss)
    CloseUpShot(glm::vec3(-1.0f, 0.0f, -22.0f), *data);
  co_await engine::NextFrame{};

  while (true) {
    const float elapsed = engine::Time::GetTime() - start;
    if (m_trackMethod == TrackMethod::FollowHalf) {
      // The loop ends at about 0.6 seconds of a 0.7 second ease, so the camera normally stops just
      // short of its goal.
      const float a = Ease::CubicOut(1.0f, elapsed, kMissEase, 0.0f);
      GetTransform()->LookAt(engine::math::Lerp(m_lastLookAtPos, lookGoal, a));
      MoveWithin(engine::math::Lerp(origin, dest, a), max_dis_target_offset, true);
    }
    if (elapsed >= kMissDuration) break;
    co_await engine::NextFrame{};
  }

  // Fetched only after the waits, since the arrow may have gone in the meantime; the branches
  // below accept null.
  ArrowObject* ao = arrowObj.Get();
  if (objType == HitObjectType::Ground || objType == HitObjectType::Wall) {
    attachToField(ao);
  } else if (objType == HitObjectType::Target) {
    // Only in these materials does the arrow become a child of the struck collider and move with
    // it. On other target materials its parent is left alone.
    const bool soft = hitted == EnvMaterials::wood || hitted == EnvMaterials::sand || hitted == EnvMaterials::cloth ||
                      hitted == EnvMaterials::brick;
    engine::Collider* collider = data->collider.Get();
    if (soft && ao && ao->bRef && collider) ao->GetTransform()->SetParent(collider->GetTransform(), true);
  } else if (ao) {
    ao->restoreTrans();
    ao->ResetParent();
  }
  // The arrow is settled and its flight effect stopped before the finish is raised, so a listener
  // finds it in its final place.
  if (ao) ao->stopArrowEffect(ArrowState::fly);
  RaiseTrackFinished();
}

// Without a field, an arrow or its bRef, the arrow's parent stays as it is.
void LocalMoveCamera::attachToField(ArrowObject* ao) {
  engine::GameObject* field = StaticObjectManager::Data().goField.Get();
  if (!field || !ao || !ao->bRef) return;
  ao->GetTransform()->SetParent(field->GetTransform()->Find("ground"), true);
}

void LocalMoveCamera::playMaterialSE(const std::shared_ptr<ShootData>& shootData, ArrowObject* arrowObj,
                                     EnvMaterials TargetMat) {
  // The arrow's own animation comes before the material lookup, so it also plays when the material
  // has no loaded effect.
  if (arrowObj)
    if (engine::Animation* anim = arrowObj->m_aniShape.Get()) {
      anim->Stop("Arrow_Rotate");
      OrrinAnimUtility::SafePlay(anim, "Hit");
    }
  const auto it = Fx_Dic.find(TargetMat);
  if (it == Fx_Dic.end()) return;
  // Riflt uses the first copy only; other weapons use FX_CAP of them, so each material's array
  // must hold at least that many.
  const int count = shootData->weaponType == Global::WeaponType::Riflt ? 1 : FX_CAP;
  for (int i = 0; i < count; ++i) {
    float delay = 0.0f;
    glm::vec3 offset(0.0f);
    // The first copy plays at the impact point with no added delay. Later ones are scattered by up
    // to 1 unit in x and y and start up to 0.2 seconds later.
    if (i > 0) {
      delay = engine::Random::Range(0.0f, kEffectSpread);
      // Drawn in separate statements because C++ leaves the evaluation order of call arguments
      // open; this way x always takes the first number.
      const float x = engine::Random::Range(-1.0f, 1.0f);
      const float y = engine::Random::Range(-1.0f, 1.0f);
      offset = glm::vec3(x, y, 0.0f);
    }
    StartCoroutine(PlayFX(it->second[static_cast<std::size_t>(i)], shootData->fireDestPos + offset, TargetMat,
                          shootData, delay));
  }
}

engine::Routine LocalMoveCamera::PlayFX(engine::Ref<DelayDisable> fx, glm::vec3 pos, EnvMaterials mat,
                                        std::shared_ptr<ShootData> shootData, float delay) {
  co_await engine::WaitForSeconds{delay};
  // OnDestroy or a new load may have destroyed the copy during the delay; then neither effect nor
  // sound is played.
  DelayDisable* effect = fx.Get();
  if (!effect) co_return;
  effect->PlayEff(pos, shootData.get(), false);
  const SoundEnum se = MaterialSound(mat);
  if (se != SoundEnum::None) KT::Sound::SoundManager::Instance().PlaySoundfx(se, false);
}

void LocalMoveCamera::LoadEnvCollisionFXFromPool(engine::Action<float> onProgress) {
  StartCoroutine(coLoadEnvCollisionFX(std::move(onProgress)));
}

engine::Routine LocalMoveCamera::coLoadEnvCollisionFX(engine::Action<float> onProgress) {
  const std::string file = std::string(kEffectRoot) + kZombieFire;
  std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync<engine::GameObject>(file);
  while (!request->IsDone()) {
    if (onProgress) onProgress(request->GetProgress());
    co_await engine::NextFrame{};
  }
  // Reported once more after the loop, so the caller gets a final value even if the request was
  // done at the first check.
  if (onProgress) onProgress(request->GetProgress());
  auto* tmpl = request->GetAsset<engine::GameObject>();
  if (!tmpl) {
    engine::Log::Error("res(" + file + "," + kZombieFire + ") load result is null");
    co_return;
  }
  mPrefabDict[EnvMaterials::Zombie_Fire] = tmpl;
}
