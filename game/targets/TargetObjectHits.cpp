// What a strike does to a target: hit effects and timed sounds, life and death, the oil-drum
// blast, forced kills, delayed hiding and destruction, the DieRule-4 replacement, spawners
// and the damage helpers.
#include <algorithm>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/core/KT/Util/MonoAsyncTask.h"
#include "game/core/Vanto/Utils.h"
#include "game/core/kelvo/Game.h"
#include "game/data/CommonDefines.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/loading/SoundManager.h"
#include "game/targets/DelayDisable.h"
#include "game/targets/DropDownTarget.h"
#include "game/targets/ExplodSpreadEffect.h"
#include "game/targets/FenceObstacleContrl.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetMediator.h"

namespace {

using KT::Data::CommonDefines;
using ObstacleType = kelvo::TargetController::ObstacleType;

constexpr float kBlastReach = 1000.0f;   // how far a blast ray looks
constexpr float kHitSoundStep = 0.12f;   // seconds between the score sounds of one shot
constexpr float kShieldRadius = 6.0f;    // radius of the capsule a blocking target shields

struct Hit {
  std::shared_ptr<ShootData> shot;
  std::shared_ptr<ShootResult> result;
};

// A hit of the targets' own making: material from the struck collider's tag, hit type from
// its layer's name, positions and times 0.
Hit MakeHit(engine::Collider* collider, std::int32_t targetId, glm::vec3 normal, glm::vec3 point, std::int32_t round,
            std::int32_t score) {
  // Without a collider the tag is empty and the layer is 0, so a strike can be made even for a
  // target that has no zone.
  const std::string tag = collider ? collider->GetTag() : std::string();
  const std::string layer = engine::LayerMask::LayerToName(collider ? collider->GetGameObject()->GetLayer() : 0);
  Hit h;
  h.shot = ShootData::GetData(static_cast<ShootData::EnvMaterials>(CommonDefines::getMaterial(tag)),
                              static_cast<ShootData::HitObjectType>(CommonDefines::getHitType(layer)), round,
                              glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), 0.0f);
  h.result = ShootResult::GetData(targetId, normal, point, 0.0f, -1, score, collider);
  // The result must also stand in the shot's list, because MultiOnCollider numbers its effects by
  // the last entry there.
  h.shot->listResults.push_back(h.result);
  return h;
}

void PlaySound(engine::AudioClip* clip) {
  if (clip) KT::Sound::SoundManager::Instance().PlayClip(clip, false, KT::Sound::MuteType::SoundEff);
}

// The round's members as handles: blasts and removals may change the round while it is walked.
std::vector<engine::Ref<TargetObject>> Snapshot(TargetManager* manager, std::int32_t round) {
  std::vector<engine::Ref<TargetObject>> out;
  if (!manager) return out;
  for (TargetObject* t : manager->GetRoundTargets(round)) out.emplace_back(t);
  return out;
}

bool Live(const TargetObject* t) { return t && !t->IsDead(); }

// Counts as round 0 when there is no manager, mediator or player.
std::int32_t CurrentRound(const TargetManager* manager) {
  TargetMediator* m = manager ? manager->mediator : nullptr;
  PlayerInfo* player = m ? m->CurPlayer() : nullptr;
  return player ? player->curRound : 0;
}

// Logs the missing row under the caller's name, so the Create methods can simply return null.
const kelvo::TargetDataDefine* RowOf(std::int32_t rowId, const char* who) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::TargetDataDefine* row = tables ? tables->GetTargetDataByID(rowId) : nullptr;
  if (!row) {
    std::string line = who;
    line += ": no TargetData row ";
    line += std::to_string(rowId);
    line += "; nothing is built";
    engine::Log::Error(line);
  }
  return row;
}

// A door or fence obstacle shakes at a hit and breaks at its death.
void PlayFence(engine::GameObject* shape, bool died) {
  FenceObstacleContrl* fence = shape ? shape->GetComponent<FenceObstacleContrl>() : nullptr;
  if (!fence) return;
  if (died)
    fence->OnDie();
  else
    fence->OnAttacked();
}

glm::vec3 CentreOf(const TargetObject& t) {
  engine::Transform* c = t.ModelCenter.Get();
  return c ? c->GetPosition() : t.getWorldPos();
}

}  // namespace

// Every strike made in this file ends here too: drum blasts, spreading blasts and forced kills
// build a shot of their own and pass it in. A drum that dies here starts the next blast from
// within this call, so strikes can nest.
void TargetObject::MultiOnCollider(const ShootData& shot, const ShootResult& result, std::int32_t sequence) {
  // 1. Dead, out of life, or a hit that scores nothing.
  if (s_isDead || (m_life <= 0 && !m_isImmortal) || result.hitScore < 0) return;
  // 2. Effects are numbered by the shot's last result, also for the earlier targets of a shot.
  const std::int32_t scoreIndex = shot.listResults.empty() || !shot.listResults.back()
                                      ? 1
                                      : shot.listResults.back()->hitScoreIndex + 1;
  // Played before life is counted, so a killing strike shows them as well. A last result with
  // index 2 gives effect number 3, and an empty list gives 1.
  playEffect(TargetEffStatus::Hit, result.hitRealPos, scoreIndex, sequence);
  // 3. Only penetrable and dead-next-round targets count life; the immortal never do.
  const std::int32_t attrib = m_targetData.Attrib;
  // Targets with neither attribute show the hit and lose nothing, so no number of strikes kills
  // them here.
  if (!TargetAttriExt::check(attrib, TargetAttribs::IsPenetrative) &&
      !TargetAttriExt::check(attrib, TargetAttribs::DeadNextRound)) {
    PlayAnimation(TargetObjAniState::hit, &result, &shot, 0);
    PlayFence(m_objShape.Get(), false);
    return;
  }
  // One strike costs one life, whatever damage the shot carries.
  m_life -= 1;
  if (m_life <= 0) {
    // Kept for later: CreateChild builds the replacement in this round, and DestroyTarget removes
    // the target from it.
    mShootRound = shot.round;
    IsDead(true);
  }
  if (!s_isDead) {
    PlayAnimation(TargetObjAniState::hit, &result, &shot, m_life);
    PlayFence(m_objShape.Get(), false);
    return;
  }
  // 4. Death.
  const float t = PlayAnimation(TargetObjAniState::death, &result, &shot, 0);
  PlayFence(m_objShape.Get(), true);
  // The drum is already marked dead, so when its blast sets off a second drum, that one's strike
  // back is turned away in step 1 and the chain ends.
  if (const kelvo::TargetController* ctrl = targetCtrl.Get(); ctrl && ctrl->TcType == ObstacleType::OilDrum)
    BoomAllTarget(ID(), shot.round);
  // The body stays in view for the length of the death clip. Without a clip length, or for a
  // target that is merely dead-next-round, nothing is scheduled and hiding is left to Activate.
  if (TargetAttriExt::check(attrib, TargetAttribs::IsPenetrative) && t > 0.0f)
    if (KT::Util::MonoAsyncTask* task = KT::Util::MonoAsyncTask::Instance())
      task->addCoroutine(DelayInactive(engine::Ref<TargetObject>(this), t));
}

// The sequence is the target's place within one shot or blast and only delays the score sound. The
// score index picks which sound and which hit effect are used.
void TargetObject::playEffect(TargetEffStatus status, glm::vec3 point, std::int32_t scoreIndex,
                              std::int32_t sequence) {
  if (const auto* clips = audioPool.getTargetEffect(status))
    for (const auto& clip : *clips) PlaySound(clip.Get());
  if (status == TargetEffStatus::HitBase) PlaySound(audioPool.getRandomTargetEffect(TargetEffStatus::Hit));
  if (status == TargetEffStatus::Hit) {
    // The targets of one shot ring one after another.
    if (engine::AudioClip* clip = audioPool.getTargetEffect(TargetEffStatus::HitBase, scoreIndex)) {
      // The first target sounds at once, the second after 0.12 seconds and the fourth after 0.36.
      if (sequence == 0) {
        PlaySound(clip);
      } else if (KT::Util::MonoAsyncTask* task = KT::Util::MonoAsyncTask::Instance()) {
        // A handle is captured because the clip may be gone when the delay ends, and PlaySound
        // then gets null and stays silent.
        engine::Ref<engine::AudioClip> later(clip);
        task->QueueOnMainThread(engine::Action<>([later] { PlaySound(later.Get()); }),
                                kHitSoundStep * static_cast<float>(sequence));
      }
    }
  }

  std::vector<engine::GameObject*> effects;
  if (status == TargetEffStatus::Hit || status == TargetEffStatus::HitBase) {
    // Both hit statuses draw a single effect from the Hit list. Other statuses show their full
    // list.
    if (engine::GameObject* fx = fxPool.getFxList(TargetEffStatus::Hit, scoreIndex)) effects.push_back(fx);
  } else if (const auto* list = fxPool.getFxList(status)) {
    for (const auto& fx : *list)
      if (fx) effects.push_back(fx.Get());
  }
  for (engine::GameObject* fx : effects) {
    // Moved before it is switched on, so a reused effect does not appear at its previous place.
    fx->GetTransform()->SetPosition(point);
    fx->SetActive(true);
    if (DelayDisable* delay = fx->GetComponent<DelayDisable>()) {
      delay->SetEnabled(true);
      delay->PlayEff(point, nullptr, false);
    }
  }
}

// Candidates are collected before the first strike, because strikes can kill targets and start
// further blasts. A target needs a ModelCenter to be measured against. One with an
// ExplodSpreadEffect player is taken even if it is not a real target or is dead, though
// MultiOnCollider still turns the dead away.
void TargetObject::BoomAllTarget(std::int32_t, std::int32_t round) {
  std::vector<engine::Ref<TargetObject>> candidates;
  for (const auto& ref : Snapshot(mTargetMgr, round))
    if (TargetObject* c = ref.Get(); c && c != this && c->ModelCenter &&
                                     ((c->isRealTarget && Live(c)) || dynamic_cast<ExplodSpreadEffect*>(c->aniPlayer.Get())))
      candidates.push_back(ref);
  // Read once, so all rays of this blast start from the same point even if a strike moves
  // something.
  const glm::vec3 origin = CentreOf(*this);
  std::int32_t sequence = 0;
  for (const auto& ref : candidates) {
    TargetObject* c = ref.Get();
    // An earlier strike of this blast (a chained drum) may have killed it already.
    if (!c || !c->ModelCenter || (!Live(c) && !dynamic_cast<ExplodSpreadEffect*>(c->aniPlayer.Get()))) continue;
    const glm::vec3 away = origin - c->ModelCenter->GetPosition();
    if (glm::length(away) <= 0.0f) continue;  // no direction to cast in: spared
    // The ray runs from the drum away from the candidate; whatever it finds strikes it.
    const glm::vec3 d = glm::normalize(away);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, d, hit, kBlastReach)) continue;
    const Hit h = MakeHit(hit.GetCollider(), c->ID(), d, hit.point, round, 0);
    // Life is cut to 1 so that this single strike kills a target that counts life, however much it
    // had left.
    c->m_life = 1;
    c->MultiOnCollider(*h.shot, *h.result, sequence);
    // Counts actual strikes only, so a spared candidate leaves no gap in the row of sounds.
    ++sequence;
  }
}

// Runs a made-up strike through the normal path, so the target gets the same effects, animation
// and death handling as from a shot. Without a controller nothing happens.
void TargetObject::Killed(std::int32_t sequence, std::int32_t round, std::int32_t damage) {
  kelvo::TargetController* ctrl = targetCtrl.Get();
  if (!ctrl) return;
  engine::Collider* collider = nullptr;
  glm::vec3 point(0.0f);
  std::int32_t score = 0;
  // The first zone stands for the whole target, giving the place of the effect and the score.
  // Without zones the strike lands at the world origin with score 0.
  if (!ctrl->colliders.empty()) {
    const kelvo::TargetColliderEntity& first = ctrl->colliders.front();
    collider = first.collider.Get();
    if (collider) point = collider->GetTransform()->GetPosition();
    score = first.score;
  }
  const Hit h = MakeHit(collider, ID(), glm::vec3(0.0f), point, round, score);
  // Damage of 0 or less is raised to 1.
  h.shot->hitDamage = h.shot->baseDamage = std::max(damage, 1);
  h.shot->hitCrit = 0.0f;
  // With accuracy 100 and no critical chance, GetAttackDamage neither dodges nor doubles this
  // shot: a dodge of 70 less 100 is clamped to 0.
  h.shot->hitAccuracy = 100.0f;
  // Life is not forced: a target with more life loses one.
  MultiOnCollider(*h.shot, *h.result, sequence);
}

// A radius of 0 or less means no limit, so the whole round is struck. With radius 5, a target
// exactly 5 away is still hit.
void TargetObject::KilledWithRadius(std::int32_t round, std::int32_t damage, float radius) {
  std::int32_t sequence = 0;
  const glm::vec3 here = getWorldPos();
  for (const auto& ref : Snapshot(mTargetMgr, round)) {
    TargetObject* t = ref.Get();
    // Each handle is resolved in its turn, so a target killed by an earlier strike's chain is
    // passed over and takes no sequence number.
    if (t == this || !Live(t)) continue;
    if (radius > 0.0f && glm::length(t->getWorldPos() - here) > radius) continue;
    t->Killed(sequence++, round, damage);
  }
}

// A target counts as inside by its world position alone; colliders that reach into the area do not
// matter.
void TargetObject::KilledWithRectangle(std::int32_t round, std::int32_t damage, const std::vector<glm::vec3>& points) {
  std::int32_t sequence = 0;
  for (const auto& ref : Snapshot(mTargetMgr, round)) {
    TargetObject* t = ref.Get();
    if (t == this || !Live(t) || !Vanto::Utils::IsPointInPolygon(t->getWorldPos(), points)) continue;
    t->Killed(sequence++, round, damage);
  }
}

// Finds what lies in the blocker's shadow. With the origin at x = 0 and the blocker at x = 10, the
// ray starts at 10 and goes on outward. If it meets something at 25, everything overlapping the
// capsule from 10 to 25 is shielded. If it meets nothing, nothing is shielded.
std::vector<engine::Collider*> TargetObject::CheckBlockTarget(TargetObject* origin, TargetObject* blocker) const {
  std::vector<engine::Collider*> shielded;
  if (!origin || !blocker || !origin->ModelCenter || !blocker->ModelCenter) return shielded;
  const glm::vec3 s = blocker->ModelCenter->GetPosition();
  const glm::vec3 away = s - origin->ModelCenter->GetPosition();
  // Two centres at the same point give no direction, and normalizing a zero vector would yield
  // unusable numbers.
  if (glm::length(away) <= 0.0f) return shielded;
  const glm::vec3 e = glm::normalize(away);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(s, e, hit, kBlastReach)) return shielded;
  // The capsule spans the blocker's centre to the ray's hit; what overlaps it is shielded.
  for (const engine::RaycastHit& h : engine::Physics::CapsuleCastAll(s, hit.point, kShieldRadius, e, 0.0f))
    if (engine::Collider* c = h.GetCollider()) shielded.push_back(c);
  return shielded;
}

// Works by elimination: blockers, the origin and whatever the blockers shield are taken off the
// list, and what remains is struck. Nothing is struck until the list is final, so the raw pointers
// gathered on the way stay usable.
void TargetObject::CheckSpreadTarget(std::int32_t originId, std::int32_t round) {
  std::vector<engine::Ref<TargetObject>> work = Snapshot(mTargetMgr, round);
  TargetObject* origin = nullptr;
  for (const auto& ref : work)
    if (ref && ref->ID() == originId) origin = ref.Get();
  // An origin that is not part of this round spreads nothing.
  if (!origin) return;
  auto drop = [&work](const TargetObject* t) {
    auto it = std::find_if(work.begin(), work.end(), [t](const auto& r) { return r.Get() == t; });
    if (it != work.end()) work.erase(it);
  };
  std::vector<engine::Collider*> shielded;
  // Collected in a pass of its own, because drop erases from the list and would upset a loop still
  // walking it.
  std::vector<TargetObject*> blockers;
  for (const auto& ref : work) {
    TargetObject* t = ref.Get();
    if (t && t != origin && t->IsBlockExplod && Live(t) &&
        !TargetAttriExt::check(t->m_targetData.Attrib, TargetAttribs::IsPenetrative))
      blockers.push_back(t);
  }
  for (TargetObject* b : blockers) {
    // A blocker is spared itself, besides shielding others. Penetrable targets do not count as
    // blockers.
    drop(b);
    for (engine::Collider* c : CheckBlockTarget(origin, b)) shielded.push_back(c);
  }
  drop(origin);
  // A target with several shielded colliders is removed at the first one. The others then match
  // nothing.
  for (engine::Collider* c : shielded) {
    auto it = std::find_if(work.begin(), work.end(), [c](const auto& r) {
      const TargetObject* t = r.Get();
      return t && t->isRealTarget && Live(t) && t->FindCollider(c);
    });
    if (it != work.end()) work.erase(it);
  }
  const glm::vec3 o = origin->getWorldPos();
  std::int32_t sequence = 0;
  for (const auto& ref : work) {
    TargetObject* c = ref.Get();
    // Tested again here because an earlier strike may have set off a drum that killed this one.
    if (!c || !c->isRealTarget || !Live(c)) continue;
    const glm::vec3 away = o - c->getWorldPos();
    if (glm::length(away) <= 0.0f) continue;
    const glm::vec3 d = glm::normalize(away);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(o, d, hit, kBlastReach)) continue;
    const Hit h = MakeHit(hit.GetCollider(), c->ID(), d, hit.point, round, 10);
    // As in BoomAllTarget, one remaining life makes the strike deadly for targets that count life.
    c->m_life = 1;
    c->MultiOnCollider(*h.shot, *h.result, sequence++);
  }
}

KT::Framework::Fiber TargetObject::DelayInactive(engine::Ref<TargetObject> self, float seconds) {
  TargetObject* node = self.Get();
  if (!node) co_return;
  // Tells Activate to leave the body visible if a new round starts during the wait.
  node->isDelayInactiving = true;
  engine::Ref<engine::GameObject> obj = node->m_objShape;
  if (engine::GameObject* go = obj.Get()) {
    engine::Transform* t = go->GetTransform();
    engine::Transform* parent = t->GetParent();
    // A target hanging on a carrier stays where it died; its replacement comes under the carrier.
    if (parent && parent->GetName() != "TargetGroup") {
      // Noted before the body is detached, since afterwards the carrier could no longer be found.
      // Activate hands it to CreateChild.
      node->m_objShapeParent = parent;
      t->SetParent(nullptr, true);
    }
    // The animation on the event node is stopped at once, so it does not run on while the body
    // waits to be hidden.
    if (const TargetData* data = go->GetComponent<TargetData>())
      if (engine::GameObject* events = data->shape.EventNodeName.Get())
        if (auto* anim = events->GetComponent<engine::Animation>()) anim->Stop();
  }
  co_yield seconds;
  // After the wait only the body's own handle is used, so it does not matter if the node has gone
  // by then.
  if (engine::GameObject* go = obj.Get()) go->SetActive(false);
}

void TargetObject::HideObject() {
  if (engine::GameObject* go = m_objShape.Get()) go->SetActive(false);
}

// The target is dead at once, with its zones off and its animations stopped, and only the body
// lingers. Unlike DestroyTarget, this leaves it in the manager's lists.
void TargetObject::DestroyTargetDelay(float delay) {
  m_life = 0;
  IsDead(true);
  OrrinAnimUtility::SafeStop(m_aniHitDeath.Get());
  OrrinAnimUtility::SafeStop(m_aniEventCtrl.Get());
  if (delay <= 0.0f)
    HideObject();
  else
    kelvo::Game::DelayedCall(this, &TargetObject::HideObject, delay);
}

void TargetObject::DestroyTarget() {
  m_life = 0;
  IsDead(true);
  // Hidden before it leaves the lists: the manager may let go of this node there.
  HideObject();
  // This has to stay the last step, as no member may be touched once the manager has let go of the
  // node. The round passed is the one stored by the killing strike.
  if (TargetManager* manager = mTargetMgr) manager->RemoveTree(mShootRound, this);
}

void TargetObject::DropDownRigibody() {
  if (auto* drop = dynamic_cast<DropDownTarget*>(aniPlayer.Get())) drop->OpenRigiAndDropDown();
}

// The replacement becomes a sibling, built under this target's own father and in the round of its
// death. It is shown but not activated here, so its control animation does not start yet.
TargetObject* TargetObject::CreateChild(std::int32_t rowId, engine::Transform* parent) {
  TargetManager* manager = mTargetMgr;
  const kelvo::TargetDataDefine* row = manager ? RowOf(rowId, "TargetObject::CreateChild") : nullptr;
  if (!row) return nullptr;
  TargetObject* node = manager->LoadTree(FatherObj.Get(), row, parent, mShootRound, mMarkable());
  if (!node) return nullptr;
  manager->PostProcessTargetReborn(node, mMarkable());
  if (engine::GameObject* go = node->m_objShape.Get()) go->SetActive(true);
  return node;
}

// The soldier is built as a child of this target in the round being played. A dead target makes
// none.
TargetObject* TargetObject::CreateBossSoldier(std::int32_t rowId) {
  TargetManager* manager = mTargetMgr;
  const kelvo::TargetDataDefine* row = manager && !s_isDead ? RowOf(rowId, "TargetObject::CreateBossSoldier") : nullptr;
  TargetObject* node = row ? manager->LoadTree(this, row, nullptr, CurrentRound(manager), mMarkable()) : nullptr;
  if (!node) return nullptr;
  manager->PostProcessTargetReborn(node, mMarkable());
  node->Activate();
  return node;
}

TargetObject* TargetObject::CreateDropBoom(std::int32_t rowId, glm::vec3 localPoint) {
  TargetManager* manager = mTargetMgr;
  const kelvo::TargetDataDefine* row = manager ? RowOf(rowId, "TargetObject::CreateDropBoom") : nullptr;
  TargetObject* node = row ? manager->LoadTree(nullptr, row, nullptr, CurrentRound(manager), mMarkable()) : nullptr;
  if (!node) return nullptr;
  manager->PostProcessTargetReborn(node, mMarkable());
  node->Activate();
  // Set after building and activation, so the given point has the last word on where it appears.
  if (engine::Transform* t = node->m_trans.Get()) t->SetLocalPosition(localPoint);
  return node;
}

TargetObject* TargetObject::CreateAttackBullet(std::int32_t rowId, const std::string& nodeName) {
  TargetManager* manager = mTargetMgr;
  const kelvo::TargetDataDefine* row =
      manager && !s_isDead ? RowOf(rowId, "TargetObject::CreateAttackBullet") : nullptr;
  TargetObject* node = row ? manager->LoadTree(nullptr, row, nullptr, CurrentRound(manager), mMarkable()) : nullptr;
  if (!node) return nullptr;
  manager->PostProcessTargetReborn(node, mMarkable());
  engine::Transform* from = FindNode(nodeName);
  // If the named node is not found, the bullet stays where it was built.
  if (engine::Transform* t = node->m_trans.Get(); t && from) t->SetLocalPosition(from->GetPosition());
  // The bullet is handed back hidden and without activation, so the caller has to show it.
  node->HideObject();
  return node;
}

// The named node becomes the parent, so the bullet hangs on it, and it is activated immediately,
// unlike an attack bullet.
TargetObject* TargetObject::CreateDefenceBullet(std::int32_t rowId, const std::string& nodeName) {
  TargetManager* manager = mTargetMgr;
  const kelvo::TargetDataDefine* row =
      manager && !s_isDead ? RowOf(rowId, "TargetObject::CreateDefenceBullet") : nullptr;
  TargetObject* node =
      row ? manager->LoadTree(this, row, FindNode(nodeName), CurrentRound(manager), mMarkable()) : nullptr;
  if (!node) return nullptr;
  manager->PostProcessTargetReborn(node, mMarkable());
  node->Activate();
  return node;
}

std::int32_t TargetObject::getScoreIndex(const engine::Collider* collider) const {
  // Refused up front because the handle of a vanished zone also reads as null and would match a
  // null collider.
  if (!collider) return -1;
  for (const auto& [zone, index] : m_dicScoreColliders)
    if (zone.Get() == collider) return index;
  return -1;
}

// Narrower than the rule in MultiOnCollider: a target that is merely dead-next-round also loses
// life there, yet answers false here.
bool TargetObject::CanDestroy() const { return TargetAttriExt::check(m_targetData.Attrib, TargetAttribs::IsPenetrative); }

void TargetObject::HandleDamage(const ShootData&, const ShootResult&) { m_life -= 1; }

// Dodge is rolled first. A dodge of 30 against accuracy 10 leaves 20, so a draw below 0.2 misses.
// A miss returns before hitDamage is written, leaving the shot's earlier value in place. A
// critical hit doubles the base, 15 to 30. The two flags are only set here, so a reused shot keeps
// old ones.
std::int32_t TargetObject::GetAttackDamage(ShootData& shot) {
  const float dodge = std::clamp(CurDodge - shot.hitAccuracy, 0.0f, 100.0f);
  if (engine::Random::GetValue() * 100.0f < dodge) {
    shot.isDodge = true;
    return 0;
  }
  std::int32_t damage = shot.baseDamage;
  if (engine::Random::GetValue() * 100.0f < shot.hitCrit) {
    shot.isCrit = true;
    damage *= 2;
  }
  shot.hitDamage = damage;
  return damage;
}

// Life 8 plus 5 with a maximum of 10 gives 10. A negative amount stops at 0 without marking the
// target dead. The inner max keeps the upper bound from falling below 0, for which std::clamp has
// no defined result.
void TargetObject::AddLife(std::int32_t n) { m_life = std::clamp(m_life + n, 0, std::max(MaxLife, 0)); }

// Comes back with a single life, not the row's. The body is not shown and the zones are not
// switched on here.
void TargetObject::Reborn() {
  m_life = 1;
  s_isDead = false;
}

// A dodge of 50 less 20 gives 30. A negative amount raises it, up to 70.
void TargetObject::ReduceDodge(float v) { CurDodge = std::clamp(CurDodge - v, 0.0f, 70.0f); }
