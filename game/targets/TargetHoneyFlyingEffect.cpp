/*
 * Runs a hive from burst to sting. Awake records the pieces, a hit or death bursts them once, and
 * death also looks for a living woman and launches the swarm by setting Flying. Update then moves
 * the swarm to a fixed end point and hands over to Arrived, which either starts the woman's
 * reaction and a delayed strike or lets the swarm fade. The fields woman, FlyingEndPos and
 * curRound are set together at launch and read by the later steps.
 */
#include "game/targets/TargetHoneyFlyingEffect.h"

#include "engine/Core/Log.h"
#include "engine/Core/Math.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Renderer.h"
#include "engine/Resources/Instantiate.h"
#include "game/core/kelvo/Game.h"
#include "game/data/ShootData.h"
#include "game/targets/EffectInstances.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetExplodEffect.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"

BOLTMERE_REGISTER_COMPONENT_BASE(TargetHoneyFlyingEffect, "TargetHoneyFlyingEffect", AnimationPlayer)

namespace {

// Returned by both hit and death as the length of the reaction.
constexpr float kReactionSeconds = 10.0f;
constexpr float kArrivedDistance = 0.1f;
constexpr float kStrikeDelay = 3.0f;          // arrival -> the woman is struck
constexpr float kLongEffectSeconds = 6.5f;    // arrival -> the swarm on her is removed
constexpr float kSwarmFadeSeconds = 2.0f;     // no woman: the flying swarm goes
constexpr float kShortEffectSeconds = 2.5f;   // no woman: the fading swarm goes
constexpr float kExplodeEffectSeconds = 1.0f;

using ObstacleType = kelvo::TargetController::ObstacleType;
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Null for a missing target as well as for one whose animation player is of another type, so
// callers need a single check.
TargetExplodEffect* HumanOf(const TargetObject* t) {
  return t ? dynamic_cast<TargetExplodEffect*>(t->aniPlayer.Get()) : nullptr;
}

// Takes direct children only; deeper nodes are not recorded as pieces of their own. Both lists get
// the same nodes in the same order.
void Record(engine::Transform* root, TargetHoneyFlyingEffect& hive) {
  if (!root) return;
  for (int k = 0; k < root->GetChildCount(); ++k) {
    engine::Transform* piece = root->GetChild(k);
    hive.origPositions.emplace_back(piece, piece->GetLocalPosition());
    hive.origRotations.emplace_back(piece, piece->GetLocalRotation());
  }
}

engine::GameObject* FindChildObject(engine::Transform* root, const char* name) {
  engine::Transform* t = root ? root->Find(name) : nullptr;
  return t ? t->GetGameObject() : nullptr;
}

}  // namespace

void TargetHoneyFlyingEffect::Awake() {
  engine::Transform* root = GetTransform();
  partsOuterRoot = FindChildObject(root, "Parts outer");
  partsInnerRoot = FindChildObject(root, "Parts inner");
  if (engine::GameObject* common = FindChildObject(root, "Parts common")) partsCommonRootTransform = common->GetTransform();
  splashSounds.clear();
  // The true argument takes in inactive children too, so sounds under parts that are still hidden
  // are collected.
  for (engine::AudioSource* s : GetGameObject()->GetComponentsInChildren<engine::AudioSource>(true))
    splashSounds.emplace_back(s);
  origPositions.clear();
  origRotations.clear();
  // Only the inner parts are reported when absent. Outer and common parts may be missing silently,
  // since every later use checks for null.
  if (engine::GameObject* inner = partsInnerRoot.Get())
    Record(inner->GetTransform(), *this);
  else
    engine::Log::Error("TargetHoneyFlyingEffect: \"" + GetGameObject()->GetName() +
                       "\" has no child \"Parts inner\"; the hive bursts without pieces");
  Record(partsCommonRootTransform.Get(), *this);
  if (engine::GameObject* fx = ExplodeEffect.Get()) fx->SetActive(false);
}

void TargetHoneyFlyingEffect::Start() { effectinstances::PlayIfSoundOn(BeeFlying.Get()); }

// The damage arguments are ignored: the first hit bursts the hive whatever life is left, while the
// swarm waits for death.
float TargetHoneyFlyingEffect::hit(const ShootResult*, const ShootData*, int) {
  Explode(glm::vec3(0.0f, 0.0f, defaultExplosionForce));
  return kReactionSeconds;
}

void TargetHoneyFlyingEffect::Explode(const glm::vec3* force) {
  // Death calls this again after an earlier hit; without this guard the pieces would be pushed a
  // second time and the splash replayed.
  if (hasExploded) return;
  effectinstances::PlayOneIfSoundOn(splashSounds);
  // A passed force counts twice, as a fixed push b and through its length m as the scale of the
  // spread. For (0, 0, 300) that gives b = (0, 0, 300) and m = 300.
  const float m = force ? glm::length(*force) : defaultExplosionForce;
  const glm::vec3 b = force ? *force : glm::vec3(0.0f);

  if (engine::Renderer* own = GetGameObject()->GetComponent<engine::Renderer>()) own->SetEnabled(false);
  if (engine::GameObject* outer = partsOuterRoot.Get()) outer->SetActive(false);
  for (const auto& c : BlockColliders)
    if (c) c->SetEnabled(false);
  engine::GameObject* inner = partsInnerRoot.Get();
  // The inner parts are shown before the loop so that their bodies are active when the forces are
  // applied.
  if (inner) inner->SetActive(true);

  // The model root is the node carrying the target's TargetData; the hive itself without one.
  const TargetData* model = GetGameObject()->GetComponentInParent<TargetData>(true);
  const engine::Transform* frame = model ? model->GetTransform() : GetTransform();
  const glm::vec3 F = frame->GetForward(), U = frame->GetUp(), R = frame->GetRight();
  const glm::vec3 innerUp = inner ? inner->GetTransform()->GetUp() : glm::vec3(0, 1, 0);
  for (const auto& [pieceRef, unused] : origPositions) {
    engine::Transform* piece = pieceRef.Get();
    if (!piece) continue;
    engine::GameObject* go = piece->GetGameObject();
    // Made convex before the body turns dynamic, because physics engines generally cannot simulate
    // a moving body with a concave triangle mesh.
    if (auto* mc = go->GetComponent<engine::MeshCollider>()) mc->SetConvex(true);
    engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
    if (!body) continue;
    body->SetIsKinematic(false);
    // Velocities are cleared so that the throw depends only on the force and torque below.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    // Drawn in separate statements, which fixes the order of the random numbers; inside one
    // expression C++ would leave it open. Pieces without a rigid body draw none.
    const float r1 = engine::Random::Range(0.4f, 0.8f);
    const float r2 = engine::Random::Range(-0.9f, 0.9f);
    const glm::vec3 d = F + r1 * U + r2 * R;
    // With F, U, R along z, y, x and r1 = 0.5, r2 = -0.3, d is (-0.3, 0.5, 1). For b = (0, 0, 300)
    // and m = 300 the force is (-90, 150, 600), and the torque about an upright inner root is (1,
    // 0, 0.3), not scaled by m.
    body->AddForce(b + d * m);
    body->AddTorque(glm::cross(innerUp, d));
  }
  StopSurroundEffect();
  hasExploded = true;
}

float TargetHoneyFlyingEffect::death(const ShootResult* sr, const ShootData* data) {
  Explode(glm::vec3(0.0f, 0.0f, defaultExplosionForce));
  if (engine::GameObject* fx = ExplodeEffect.Get()) fx->SetActive(true);
  // Must run before the test of Flying, which it sets only when a woman is found. Otherwise no
  // swarm is created and the buzzing stops at once.
  FindFlyingEndPos(data ? data->round : curRound);
  if (Flying)
    PlayHitEffect(sr ? sr->hitRealPos : GetTransform()->GetPosition());
  else
    StopSound();
  kelvo::Game::DelayedCall(this, &TargetHoneyFlyingEffect::HideExplodeEffect, kExplodeEffectSeconds);
  return kReactionSeconds;
}

void TargetHoneyFlyingEffect::HideExplodeEffect() {
  if (engine::GameObject* fx = ExplodeEffect.Get()) fx->SetActive(false);
}

void TargetHoneyFlyingEffect::FindFlyingEndPos(std::int32_t round) {
  const TargetObject* self = GetTargetObj();
  const TargetManager* mgr = self ? self->GetTargetMgr() : nullptr;
  if (!mgr) return;
  // The first match in the manager's order wins. She must be alive, have a shape and use the human
  // behaviour, since the later steps need all three.
  for (TargetObject* t : mgr->FoundObstacleTarget(round)) {
    const kelvo::TargetController* ctrl = t->targetCtrl.Get();
    TargetExplodEffect* human = HumanOf(t);
    if (!ctrl || ctrl->TcType != ObstacleType::Woman || t->IsDead() || !t->m_objShape || !human) continue;
    woman = t;
    // Marked at launch, not on arrival, so she already counts as bee-struck while the swarm is in
    // the air.
    human->IsAttackedByBee = true;
    const engine::Transform* head = human->head.Get();
    // The position is copied once, so the swarm does not follow her if she moves during the
    // flight.
    FlyingEndPos = head ? head->GetPosition() : t->getWorldPos();
    curRound = round;
    Flying = true;
    return;
  }
}

void TargetHoneyFlyingEffect::PlayHitEffect(glm::vec3 point) {
  if (engine::GameObject* tpl = HoneyAttackEffect.Get()) {
    honeyFlyingGo = engine::Instantiate(tpl, point, kIdentity);
    effectinstances::PlayParticles(honeyFlyingGo.Get());
  }
  effectinstances::PlayIfSoundOn(BeeFlying.Get());
}

void TargetHoneyFlyingEffect::Update() {
  if (!Flying) return;
  engine::GameObject* swarm = honeyFlyingGo.Get();
  if (swarm) {
    engine::Transform* t = swarm->GetTransform();
    const glm::vec3 to = FlyingEndPos - t->GetPosition();
    // Besides deciding arrival, this keeps normalize away from a zero vector. At the default speed
    // of 5, a frame of 0.02 s moves the swarm 0.1 units.
    if (glm::length(to) > kArrivedDistance) {
      t->SetPosition(t->GetPosition() +
                     glm::normalize(to) * (engine::Time::GetDeltaTime() * static_cast<float>(FlyingSpeed)));
      return;
    }
  }
  // Arrived (a swarm whose effect did not load arrives at once).
  Flying = false;
  Arrived();
}

bool TargetHoneyFlyingEffect::WomanStands() const {
  const TargetObject* w = woman.Get();
  return w && !w->IsDead() && w->m_objShape;
}

void TargetHoneyFlyingEffect::Arrived() {
  // Checked again because she may have died from something else while the swarm was flying.
  if (WomanStands()) {
    TargetExplodEffect* human = HumanOf(woman.Get());
    if (human) human->BeeAction();
    // The effect and the strike are timed separately: the strike comes at 3 s and removes the
    // flying swarm, while the effect on her stays until 6.5 s.
    EndEffectLater(PlayDisappearAttachHead(human ? human->BeePos.Get() : nullptr), kLongEffectSeconds);
    kelvo::Game::DelayedCall(this, &TargetHoneyFlyingEffect::WomanDeadByBeeAttack, kStrikeDelay);
  } else {
    effectinstances::DestroyLater(honeyFlyingGo.Get(), kSwarmFadeSeconds);
    EndEffectLater(PlayDisappearEffect(), kShortEffectSeconds);
  }
}

void TargetHoneyFlyingEffect::EndEffectLater(engine::GameObject* effect, float seconds) {
  // The callback holds references instead of raw pointers and checks each when it fires, so either
  // object may be gone by then. A null effect still gets the buzzing stopped.
  engine::Ref<engine::GameObject> fx(effect);
  engine::Ref<TargetHoneyFlyingEffect> self(this);
  engine::Action<> end([self, fx] {
    if (TargetHoneyFlyingEffect* hive = self.Get()) hive->StopSound();
    if (engine::GameObject* g = fx.Get()) engine::Object::Destroy(g);
  });
  kelvo::Game::DelayedCall(end, seconds);
}

engine::GameObject* TargetHoneyFlyingEffect::PlayDisappearEffect() {
  engine::GameObject* tpl = AttackDisappear_short.Get();
  if (!tpl) return nullptr;
  engine::GameObject* fx = engine::Instantiate(tpl, FlyingEndPos, kIdentity);
  effectinstances::PlayParticles(fx);
  return fx;
}

engine::GameObject* TargetHoneyFlyingEffect::PlayDisappearAttachHead(engine::Transform* node) {
  engine::GameObject* tpl = AttackDisappear_long.Get();
  if (!tpl) return nullptr;
  // Under a node the effect is its child and moves with it; without one it stands at the stored
  // end point.
  engine::GameObject* fx = node ? engine::Instantiate(tpl, node) : engine::Instantiate(tpl, FlyingEndPos, kIdentity);
  if (!fx) return nullptr;
  if (node) {
    fx->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    fx->GetTransform()->SetLocalRotation(kIdentity);
  }
  effectinstances::PlayParticles(fx);
  return fx;
}

void TargetHoneyFlyingEffect::StopSound() { effectinstances::StopIfSoundOn(BeeFlying.Get()); }

void TargetHoneyFlyingEffect::StopSurroundEffect() {
  engine::GameObject* fx = SurroundEffect.Get();
  if (engine::ParticleSystem* ps = fx ? fx->GetComponent<engine::ParticleSystem>() : nullptr) ps->Stop();
}

void TargetHoneyFlyingEffect::WomanDeadByBeeAttack() {
  // She can also die during the 3 s delay, in which case no hit is sent, but the swarm below is
  // removed either way.
  if (WomanStands()) {
    TargetObject* w = woman.Get();
    engine::Collider* zone = nullptr;
    // The first collider stands for the struck zone; a target without colliders passes null.
    if (const kelvo::TargetController* ctrl = w->targetCtrl.Get(); ctrl && !ctrl->colliders.empty())
      zone = ctrl->colliders.front().collider.Get();
    auto shot = ShootData::GetData(ShootData::EnvMaterials::None, ShootData::HitObjectType::None, curRound,
                                   glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), 0.0f);
    auto result = ShootResult::GetData(w->ID(), glm::vec3(0.0f, 1.0f, 0.0f), FlyingEndPos, 0.0f, -1, 0, zone);
    shot->listResults.push_back(result);
    // Life is set before the hit is delivered, because MultiOnCollider takes one life from an
    // accepted hit and marks her dead when none remains.
    w->Life(1);
    w->MultiOnCollider(*shot, *result, 0);
  }
  if (engine::GameObject* swarm = honeyFlyingGo.Get()) engine::Object::Destroy(swarm);
  honeyFlyingGo = nullptr;
}
