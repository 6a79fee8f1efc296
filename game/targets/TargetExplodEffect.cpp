/*
 * Drives a humanoid target that reacts to shots, cheers, flashes a shield and falls as a ragdoll.
 * Reactions go through SetReaction, which records the state and fires an animator trigger;
 * AnimationStep later notices that the reaction has ended and blends back to the base action. A
 * hit with life above zero sets hitHumanField, which lets Update run the shield until
 * DestroyForceField clears it. Death hands the body to the ragdoll manager, whose events come back
 * through the listeners hooked in Start and removed in OnDestroy.
 */
#include "game/targets/TargetExplodEffect.h"

#include <algorithm>

#include "engine/Core/Time.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/RagdollBodyPart.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Resources/Instantiate.h"
#include "game/data/ShootData.h"
#include "game/targets/EffectInstances.h"
#include "game/targets/ExplodingFruit.h"

BOLTMERE_REGISTER_COMPONENT_BASE(TargetExplodEffect, "TargetExplodEffect", AnimationPlayer)
BOLTMERE_REGISTER_ENUM(TargetExplodEffect::ObstacleAnimType, {{"Once", TargetExplodEffect::ObstacleAnimType::Once},
                                                              {"Loop", TargetExplodEffect::ObstacleAnimType::Loop},
                                                              {"PingPong", TargetExplodEffect::ObstacleAnimType::PingPong}})
BOLTMERE_REGISTER_ENUM(TargetExplodEffect::ObstacleAnimState,
                       {{"none", TargetExplodEffect::ObstacleAnimState::none},
                        {"idle", TargetExplodEffect::ObstacleAnimState::idle},
                        {"miss", TargetExplodEffect::ObstacleAnimState::miss},
                        {"congraute", TargetExplodEffect::ObstacleAnimState::congraute},
                        {"low", TargetExplodEffect::ObstacleAnimState::low},
                        {"high", TargetExplodEffect::ObstacleAnimState::high}})

namespace {

constexpr float kReactionSeconds = 10.0f;  // what hit and death report to the node
constexpr float kHitForce = 100.0f;        // ragdoll impulse per unit of the hit normal
constexpr float kFireworksSeconds = 4.0f;

// The rank of a reaction state on layer 0: 3 high, 2 congratulate, 1 clap, 0 anything else.
int RankOf(const engine::AnimatorStateInfo& info) {
  if (info.IsName(TargetExplodEffect::HIGH_ACTION)) return 3;
  if (info.IsName(TargetExplodEffect::CONGRATULATE_ACTION)) return 2;
  if (info.IsName(TargetExplodEffect::LOW_ACTION)) return 1;
  return 0;
}

bool IsReactionState(const engine::AnimatorStateInfo& info) {
  // The miss state has rank 0 like any unrelated state, so it needs its own test by name.
  return info.IsName(TargetExplodEffect::MISSING_ACTION) || RankOf(info) > 0;
}

}  // namespace

const std::vector<std::string>& TargetExplodEffect::MovingClipNames() {
  // Names must match the clip names exactly. One of these among the override clips turns off
  // canMergeAnim, and with it the miss reaction and the cheers.
  static const std::vector<std::string> names = {"Walk",    "turn",             "Right_shift", "Left_shift",
                                                 "jump",    "Front_somersault", "Carry",       "Prone_dive",
                                                 "Forklift"};
  return names;
}

engine::Animator* TargetExplodEffect::GetAnimator() {
  // Looked up on the ragdoll manager's object on first need and then kept. Without a manager and
  // without a preset animator the result is null, so callers check it each time.
  if (!anim)
    if (engine::RagdollManager* mgr = RagdollMgr.Get()) anim = mgr->GetGameObject()->GetComponent<engine::Animator>();
  return anim.Get();
}

void TargetExplodEffect::SetTargetOverrideAnim(engine::AnimatorOverrideController* aoc, std::int32_t aType) {
  // Stored even when null, and a null controller stops AnimationStep.
  overrideControl = aoc;
  animType = static_cast<ObstacleAnimType>(aType);
  if (!aoc) return;
  engine::Animator* a = GetAnimator();
  if (a) a->SetRuntimeAnimatorController(aoc);
  for (const auto& [original, replacement] : aoc->GetOverrides()) {
    // The clip that will really play decides: "Walk" replaced by a clip outside the list does not
    // count, while any clip replaced by "Walk" does. The flag is only lowered here, so a later
    // controller without moving clips does not raise it again.
    const engine::AnimationClip* clip = replacement ? replacement : original;
    if (!clip) continue;
    const std::vector<std::string>& moving = MovingClipNames();
    if (std::find(moving.begin(), moving.end(), clip->GetName()) != moving.end()) {
      canMergeAnim = false;
      break;
    }
  }
}

// --- reactions ------------------------------------------------------------------------------

void TargetExplodEffect::SetReaction(ObstacleAnimState next, const char* trigger) {
  state = next;
  engine::Animator* a = GetAnimator();
  // A trigger the graph has not consumed yet could still fire after the new one, so the previous
  // request is withdrawn first.
  if (a && !preTriger.empty()) a->ResetTrigger(preTriger);
  if (a) a->SetTrigger(trigger);
  preTriger = trigger;
}

// With a shot result, life 2 shows HitEffect and life 1 shows BreakEffect. With life 0 no shield
// or particles start, but the miss reaction still plays. Without a shot result, a positive life
// still starts the shield.
float TargetExplodEffect::hit(const ShootResult* sr, const ShootData*, int life) {
  if (life > 0) {
    hitHumanField = true;
    if (sr) PlayHitEffect(life == 1 ? BreakEffect.Get() : HitEffect.Get(), sr->hitRealPos);
  }
  if (life <= 0 && !sr) return 0.0f;
  // The node is told the same ten seconds although no reaction or sound starts.
  if (!canMergeAnim) return kReactionSeconds;
  SetReaction(ObstacleAnimState::miss, "missTarget");
  effectinstances::PlayIfSoundOn(HitSound.Get());
  return kReactionSeconds;
}

// Needs a shot result; without one nothing changes and 0 is returned. The ragdoll is pushed at the
// body part on the very object whose collider was hit, or at the first bone when that object has
// none.
float TargetExplodEffect::death(const ShootResult* sr, const ShootData*) {
  if (!sr) return 0.0f;
  effectinstances::PlayIfSoundOn(DeathSound.Get());
  PlayHitEffect(DeadEffect.Get(), sr->hitRealPos);
  // Frozen axes would keep the root body from falling freely.
  if (engine::Rigidbody* root = RootRigibody.Get()) root->SetConstraints(engine::RigidbodyConstraints::None);
  if (engine::RagdollManager* mgr = RagdollMgr.Get()) {
    engine::RagdollBodyPart* part = nullptr;
    if (const engine::Collider* c = sr->hitCollider.Get()) part = c->GetGameObject()->GetComponent<engine::RagdollBodyPart>();
    if (!part) {
      const std::vector<engine::RagdollBodyPart*> bones = mgr->GetBodyParts();
      if (!bones.empty()) part = bones.front();
    }
    // A body without bones has nothing to push; the manager would push every bone instead.
    if (part) mgr->StartRagdoll({part}, sr->hitNormal * kHitForce);
  }
  DropCarried();
  // From here on Cheer refuses.
  IsDead = true;
  return kReactionSeconds;
}

void TargetExplodEffect::DropCarried() {
  for (const engine::Ref<engine::Transform>& mountRef : TargetMountGroup) {
    engine::Transform* mount = mountRef.Get();
    if (!mount) continue;
    // Index 0 is read again on each pass because detaching a child moves the next one up; counting
    // an index upwards would skip every second fruit. Three fruits give counts of 3, 2, 1 and then
    // 0.
    while (mount->GetChildCount() > 0) {
      engine::Transform* child = mount->GetChild(0);
      ExplodingFruit* fruit = child->GetGameObject()->GetComponentInChildren<ExplodingFruit>(true);
      if (!fruit) break;  // the first child carries no fruit: this mount point keeps its children
      // Detached before it falls, so the fruit no longer follows the mount.
      child->SetParent(nullptr, true);
      fruit->FallDown();
    }
  }
}

// Starts a cheer unless one of equal or higher rank is already playing. During a clap (1),
// congratulate (2) gets through; during high (3) nothing does, not even another high. It returns 0
// whether or not the cheer starts.
float TargetExplodEffect::Cheer(int rank, ObstacleAnimState next, const char* trigger) {
  if (!canMergeAnim || IsDead || IsAttackedByBee) return 0.0f;
  engine::Animator* a = GetAnimator();
  if (a && RankOf(a->GetCurrentAnimatorStateInfo(0)) >= rank) return 0.0f;
  SetReaction(next, trigger);
  // Swaps the handheld object for the kaleidoscope; AnimationStep swaps them back when the
  // reaction merges into the base action.
  if (next == ObstacleAnimState::high) OnChangeIdleState(false);
  effectinstances::PlayOneIfSoundOn(HappySounds);
  return 0.0f;
}

float TargetExplodEffect::CongratulateHighAction() { return Cheer(3, ObstacleAnimState::high, "high"); }
float TargetExplodEffect::CongratulateAction() { return Cheer(2, ObstacleAnimState::congraute, "congratulate"); }
float TargetExplodEffect::CongratulateClapAction() { return Cheer(1, ObstacleAnimState::low, "low"); }

void TargetExplodEffect::BeeAction() {
  // State none makes AnimationStep return early, so nothing blends this action back until another
  // reaction sets a state.
  state = ObstacleAnimState::none;
  if (engine::Animator* a = GetAnimator()) a->SetTrigger("bee");
}

bool TargetExplodEffect::PauseAnimation(float factor) {
  // originAnimSpeed carries the direction of play, so a ping-pong clip running backwards resumes
  // backwards: factor 0 pauses, and factor 1 then gives -1 again. The minus zero of a paused
  // backward clip still equals 0 in IsAnimPause.
  if (engine::Animator* a = GetAnimator()) a->SetFloat("mSpeed", originAnimSpeed * factor);
  return false;
}

bool TargetExplodEffect::IsAnimPause() {
  engine::Animator* a = GetAnimator();
  return a && a->GetFloat("mSpeed") == 0.0f;
}

void TargetExplodEffect::OnChangeIdleState(bool isEnterIdle) {
  if (engine::GameObject* k = goKaleidoscope.Get()) k->SetActive(!isEnterIdle);
  if (engine::GameObject* h = handheldObjPoint.Get()) h->SetActive(isEnterIdle);
}

void TargetExplodEffect::PlayFireworksEffects() {
  engine::GameObject* original = fireworksEffect.Get();
  if (!original) return;
  engine::GameObject* fx = engine::Instantiate(original);
  if (!fx) return;
  engine::ParticleSystem* ps = fx->GetComponent<engine::ParticleSystem>();
  if (!ps) return;
  // Without a kaleidoscope the instance stays where instantiation put it.
  if (engine::GameObject* k = goKaleidoscope.Get()) {
    fx->GetTransform()->SetPosition(k->GetTransform()->GetPosition());
    fx->GetTransform()->SetRotation(k->GetTransform()->GetRotation());
  }
  ps->Play();
  effectinstances::DestroyLater(fx, kFireworksSeconds);
}

void TargetExplodEffect::PlayHitEffect(engine::GameObject* effect, glm::vec3 point) {
  if (!effect) return;
  // The offset is taken along world z, not along the hit normal.
  const glm::vec3 at(point.x, point.y, point.z - EffectZoffset);
  // glm's quaternion takes w first, so this is the identity rotation. The copy hangs under this
  // target and is destroyed after the time PlayParticles returns.
  engine::GameObject* fx = engine::Instantiate(effect, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), GetTransform());
  effectinstances::DestroyLater(fx, effectinstances::PlayParticles(fx));
}

// --- shield -----------------------------------------------------------------------------------

void TargetExplodEffect::WriteShield() {
  // Pushes the current shieldColor to each shielded renderer; changing the field alone shows
  // nothing. The index is checked because a renderer's material list can differ from the one
  // CreateForceField saw.
  for (const auto& ref : mesh) {
    engine::SkinnedMeshRenderer* r = ref.Get();
    if (!r) continue;
    const std::vector<engine::Material*> mats = r->GetMaterials();
    if (i >= 0 && i < static_cast<std::int32_t>(mats.size()) && mats[static_cast<std::size_t>(i)])
      mats[static_cast<std::size_t>(i)]->SetColor("_Color", shieldColor);
  }
}

// Appends the shield material to each renderer under the shield and starts the flash from
// transparent. It must be paired with DestroyForceField, which takes off the last material;
// ShieldStep uses activ to keep the two in turn.
void TargetExplodEffect::CreateForceField() {
  mesh.clear();
  engine::Material* shieldMaterial = nullptr;
  for (const auto& ref : UnderShield) {
    engine::GameObject* go = ref.Get();
    engine::SkinnedMeshRenderer* r = go ? go->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    if (!r) continue;
    std::vector<engine::Material*> mats = r->GetSharedMaterials();
    mats.push_back(MaterialShield.Get());
    r->SetSharedMaterials(mats);
    // Two materials become three, so i is 2. The one field serves all renderers, which relies on
    // them having equally many materials.
    i = static_cast<std::int32_t>(mats.size()) - 1;
    // The renderer's own copy: the flash never writes into the shared shield asset.
    const std::vector<engine::Material*> own = r->GetMaterials();
    shieldMaterial = own.empty() ? nullptr : own.back();
    mesh.emplace_back(r);
  }
  shieldColor = shieldMaterial ? shieldMaterial->GetColor("_Color") : engine::Color(0, 0, 0, 0);
  // The material's own alpha is the peak of the flash. It is saved before alpha is set to 0 for
  // the fade-in.
  shieldA = shieldColor.a;
  shieldColor.a = 0.0f;
  WriteShield();
  showDeltaTime = 0.0f;
  activ = true;
  shieldColorUp = true;
}

void TargetExplodEffect::DestroyForceField() {
  for (const auto& ref : UnderShield) {
    engine::GameObject* go = ref.Get();
    engine::SkinnedMeshRenderer* r = go ? go->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    if (!r) continue;
    std::vector<engine::Material*> mats = r->GetSharedMaterials();
    // Undoes the push in CreateForceField, so nothing else may append a material while the shield
    // is up.
    if (!mats.empty()) mats.pop_back();
    r->SetSharedMaterials(mats);
  }
  mesh.clear();
  shieldA = 0.0f;
  shieldColor = engine::Color(0, 0, 0, 0);
  // Ends the stepping from Update; the next hit with life left starts a new flash.
  hitHumanField = false;
  activ = false;
  showDeltaTime = 0.0f;
  shieldColorUp = true;
}

void TargetExplodEffect::ShieldStep(float dt) {
  float& a = shieldColor.a;
  if (shieldColorUp) {
    if (!activ) CreateForceField();
    if (a < shieldA) {
      WriteShield();
      a += dt * SpeedOnOff;
    } else if (a > shieldA) {
      // Setting the exact peak makes both comparisons fail on the next step, which is what leads
      // to the hold branch.
      a = shieldA;
      WriteShield();
    } else {
      showDeltaTime += dt;
      if (showDeltaTime > ShieldShowTime) {
        showDeltaTime = 0.0f;
        shieldColorUp = false;
      }
    }
  } else if (a > 0.0f) {
    WriteShield();
    a -= dt * SpeedOnOff;
  } else if (a < 0.0f) {
    a = 0.0f;
    WriteShield();
    if (activ) DestroyForceField();
  }
  // Empty after the shield was removed in this same step, or when no renderer was found.
  if (mesh.empty()) return;
  // Not reset between flashes, so the pattern scrolls on from where it stopped. x and y move the
  // main texture, z and w the normal map.
  offset += dt * SpeedOffset;
  for (const auto& ref : mesh) {
    engine::SkinnedMeshRenderer* r = ref.Get();
    if (!r) continue;
    const std::vector<engine::Material*> mats = r->GetMaterials();
    if (i < 0 || i >= static_cast<std::int32_t>(mats.size()) || !mats[static_cast<std::size_t>(i)]) continue;
    mats[static_cast<std::size_t>(i)]->SetTextureOffset("_MainTex", {offset.x, offset.y});
    mats[static_cast<std::size_t>(i)]->SetTextureOffset("_NormalMap", {offset.z, offset.w});
  }
}

// --- animation ----------------------------------------------------------------------------------

void TargetExplodEffect::AnimationStep(float dt) {
  engine::Animator* a = GetAnimator();
  if (!a || !overrideControl) return;
  // While the blend runs, the reaction may still be reported as the current state past its end;
  // returning here keeps the blend from being started again. Only when the time is over does state
  // become idle.
  if (IsAnimMerge) {
    AnimMergeDeltaTime += dt;
    if (AnimMergeDeltaTime > AnimMergeDuration) {
      AnimMergeDeltaTime = 0.0f;
      IsAnimMerge = false;
      state = ObstacleAnimState::idle;
    }
    return;
  }
  if (state == ObstacleAnimState::none) return;
  const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  const float t = info.normalizedTime;
  if (state == ObstacleAnimState::idle) {
    if (animType == ObstacleAnimType::PingPong) {
      if (!info.IsName(BASE_ACTION)) return;
      // Past 1 the clip is put at its end with speed -1, and below 0 at its start with speed 1.
      // animInverse lets each end turn the clip once, and originAnimSpeed follows so that
      // PauseAnimation keeps the direction.
      if (animInverse && t < 0.0f) {
        a->SetFloat("mSpeed", 1.0f);
        a->Play(BASE_ACTION, 0, 0.0f);
        animInverse = false;
        originAnimSpeed = 1.0f;
      } else if (!animInverse && t > 1.0f) {
        a->SetFloat("mSpeed", -1.0f);
        a->Play(BASE_ACTION, 0, 1.0f);
        animInverse = true;
        originAnimSpeed = -1.0f;
      }
    } else if (animType == ObstacleAnimType::Loop) {
      if (info.IsName(BASE_ACTION)) {
        if (t >= 1.0f) {
          a->Play(BASE_ACTION, 0, 0.0f);
          // A zero-length update applies the restart now, without advancing time.
          a->Update(0.0f);
          originAnimSpeed = 1.0f;
        }
      } else if (IsReactionState(info) && t >= 1.0f) {
        // Covers an idle state whose animator still sits at the end of a reaction.
        a->CrossFade(BASE_ACTION, 0.02f, 0);
      }
    }
    return;
  }
  // A reaction (miss, congratulate, clap, high) that has played to its end merges back.
  if (!info.IsName(BASE_ACTION) && t >= 1.0f) {
    // The blend lasts AnimMergeDuration, the same length the merge timer above counts.
    a->CrossFadeInFixedTime(BASE_ACTION, AnimMergeDuration, 0);
    OnChangeIdleState(true);
    IsAnimMerge = true;
    AnimMergeDeltaTime = 0.0f;
  }
}

void TargetExplodEffect::Update() {
  const float dt = engine::Time::GetDeltaTime();
  // The shield advances only after a hit has requested it; the animation is checked on every
  // frame.
  if (hitHumanField) ShieldStep(dt);
  AnimationStep(dt);
}

// --- ragdoll events -----------------------------------------------------------------------------

void TargetExplodEffect::Start() {
  engine::RagdollManager* mgr = RagdollMgr.Get();
  // The flag keeps a second Start from adding the listeners twice, which would run each handler
  // twice per event.
  if (!mgr || ragdollHooked_) return;
  mgr->AddHitListener(engine::Action<>(this, &TargetExplodEffect::OnRagdollHit));
  mgr->AddLastListener(engine::Action<>(this, &TargetExplodEffect::OnRagdollLast));
  mgr->AddStartGetUpListener(engine::Action<>(this, &TargetExplodEffect::OnRagdollStartGetUp));
  ragdollHooked_ = true;
}

void TargetExplodEffect::OnDestroy() {
  // The listeners hold this object, so they must go before it does.
  if (engine::RagdollManager* mgr = RagdollMgr.Get()) {
    mgr->RemoveListeners(engine::Action<>(this, &TargetExplodEffect::OnRagdollHit));
    mgr->RemoveListeners(engine::Action<>(this, &TargetExplodEffect::OnRagdollLast));
    mgr->RemoveListeners(engine::Action<>(this, &TargetExplodEffect::OnRagdollStartGetUp));
  }
}

void TargetExplodEffect::OnRagdollHit() {
  // Root motion is off from the hit until OnRagdollLast, so the animator does not move the root
  // against the physics in between.
  if (engine::Animator* a = GetAnimator()) a->applyRootMotion = false;
}

void TargetExplodEffect::OnRagdollLast() {
  if (engine::Animator* a = GetAnimator()) a->applyRootMotion = true;
}

void TargetExplodEffect::OnRagdollStartGetUp() {
  engine::RagdollManager* mgr = RagdollMgr.Get();
  engine::Animator* a = GetAnimator();
  // The manager reports the start of the way back after leaving full ragdoll; the body lay in
  // full ragdoll up to this event.
  if (!IsReborn || !mgr || !a || !head || !bodyUp || !bodyDown || !bodyLeft || !bodyRight) return;
  const glm::vec3 h = head->GetPosition();
  const float u = glm::distance(h, bodyUp->GetPosition());
  const float d = glm::distance(h, bodyDown->GetPosition());
  const float l = glm::distance(h, bodyLeft->GetPosition());
  const float r = glm::distance(h, bodyRight->GetPosition());
  // Picks the get-up pose by the marker nearest to the head. Distances of 0.3 up, 1.5 down, 0.9
  // left and 0.9 right give GetUpUp. The comparisons are strict, so a tie for the smallest
  // distance also ends in GetUpRight.
  const char* pose = "GetUpRight";
  if (u < d && u < l && u < r)
    pose = "GetUpUp";
  else if (d < u && d < l && d < r)
    pose = "GetUpDown";
  else if (l < u && l < d && l < r)
    pose = "GetUpLeft";
  // A zero-length fade switches to the pose at once.
  a->CrossFade(pose, 0.0f, 0);
}
