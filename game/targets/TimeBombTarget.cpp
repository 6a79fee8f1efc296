/*
 * Runs a bomb target from its death to its removal. The death step calls Crushing, which shows the
 * blast and schedules Destroy; Destroy takes the target out and may ask the mediator for the next
 * round. CheckDestroyTime leads into the same Crushing from its own timer, which SetText also
 * displays. Pausing is just the isStop flag, set by the pause calls and cleared by the idle and
 * reaction steps.
 */
#include "game/targets/TimeBombTarget.h"

#include <cstdio>

#include "engine/Animation/Animation.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/data/PlayerInfo.h"
#include "game/loading/SoundManager.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetChunks.h"
#include "game/targets/TargetMediator.h"

BOLTMERE_REGISTER_COMPONENT_BASE(TimeBombTarget, "TimeBombTarget", ChunkCrusher)

bool TimeBombTarget::PauseAnimation() {
  isStop = true;
  return false;
}

bool TimeBombTarget::PauseAnimation(float factor) {
  // Exactly 0 counts as a pause; a slowdown such as 0.5 clears the flag.
  isStop = factor == 0.0f;
  return false;
}

float TimeBombTarget::idle() {
  isStop = false;
  return 0.0f;
}

float TimeBombTarget::reaction() {
  isStop = false;
  return 0.0f;
}

float TimeBombTarget::hit(const ShootResult*, const ShootData*, int) {
  OrrinAnimUtility::SafePlay(GetGameObject()->GetComponent<engine::Animation>(), "hit");
  return 0.0f;
}

float TimeBombTarget::death(const ShootResult*, const ShootData*) {
  Crushing();
  // The same delay that Crushing gives to Invoke, so the returned duration and the scheduled
  // removal agree.
  return time;
}

void TimeBombTarget::Crushing() {
  HideAll();
  if (engine::GameObject* fx = FX.Get()) fx->SetActive(true);
  PlayCrushSound();
  targetpieces::SwitchOffOwnModel(GetGameObject());
  // Its own node, else its target's model, else the carrier's model when it hangs on one.
  TargetObject* target = GetTargetObj();
  // The carrier's model takes precedence over the target's own. If the chosen one has no model
  // root, the directions come from this component's transform.
  engine::Transform* ref = target && target->FatherObj ? targetpieces::ModelRoot(target->FatherObj.Get())
                                                       : targetpieces::ModelRoot(target);
  if (!ref) ref = GetTransform();
  KT::Sound::SoundManager::Instance().Play("BOMB_IN_BARREL", KT::Sound::MuteType::SoundEff, false, 1.0f);
  for (auto& p : bombPars)
    if (engine::ParticleSystem* ps = p.Get()) {
      ps->GetGameObject()->SetActive(true);
      ps->Play();
    }
  const glm::vec3 f = ref->GetForward(), u = ref->GetUp(), r = ref->GetRight();
  ThrowChunks({u, f, r, {u, r}, false});
  // A bomb hanging on another target stays where it blew up.
  if (target && target->FatherObj)
    if (engine::GameObject* go = target->m_objShape.Get()) go->GetTransform()->SetParent(nullptr, true);
  // The string must match the name Visit registers for Destroy. With DestroyAftertime off, the
  // blast schedules no removal.
  if (DestroyAftertime) Invoke("Destroy", time);
}

void TimeBombTarget::Destroy() {
  GetGameObject()->SetActive(false);
  TargetObject* target = GetTargetObj();
  if (!target) return;
  // Manager and mediator are fetched before DestroyTarget, so nothing after that call has to read
  // the target.
  TargetManager* manager = target->GetTargetMgr();
  TargetMediator* mediator = target->mediator();
  target->DestroyTarget();
  PlayerInfo* player = mediator ? mediator->CurPlayer() : nullptr;
  // The round is tested after DestroyTarget, so the check sees the state that call leaves behind.
  if (manager && player && manager->checkRoundTarget(player->curRound)) mediator->NextRoundStart(false);
}

void TimeBombTarget::CheckDestroyTime() {
  if (!AutoDestroy) return;
  AutoDestTime -= engine::Time::GetDeltaTime();
  if (AutoDestTime <= 0.0f) {
    // Cleared before the blast so that later calls return at the top and the countdown fires once.
    AutoDestroy = false;
    Crushing();
  }
}

void TimeBombTarget::SetText() {
  engine::Text* text = TimeText.Get();
  if (!text) return;
  char buf[16];
  // The cast cuts off the fraction, so 9.7 shows as "09:00".
  std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(AutoDestTime), 0);
  text->SetText(buf);
  // The limit is exclusive: at exactly 3 seconds the colours are left alone.
  if (IsDanGer()) {
    text->color = engine::Color::Red();
    if (engine::Image* c = clock.Get()) c->color = engine::Color::Red();
  }
}
