/*
 * Breaks a target into chunks and handles the two ways it can die, told apart by mIsOnGround. A
 * death in the air makes the round's other living targets drop. A ground contact sets the flag,
 * switches to the landing throw values and kills the target, so that death takes the landing
 * branch with its sound and score. The score then goes to the battle through hooks, and a delayed
 * call asks the mediator whether the match is over.
 */
#include "game/targets/DropDownTarget.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "game/core/Startup/Global.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/core/LayerHooks.h"
#include "game/targets/TargetHooks.h"
#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/targets/FloatDamageText.h"
#include "game/targets/TargetChunks.h"
#include "game/targets/TargetMediator.h"

BOLTMERE_REGISTER_COMPONENT_BASE(DropDownTarget, "DropDownTarget", ChunkCrusher)

namespace {
constexpr std::int32_t TIMED_LEVEL = static_cast<std::int32_t>(Global::Enum_ConstraintType::Time);
constexpr float END_CHECK_DELAY = 1.0f;  // seconds from the landing score to the early-end check

// Prefers the current player's round; without a mediator or player it falls back to the target's
// own shoot round, and to 0 for a null target.
std::int32_t CurrentRound(const TargetObject* t) {
  TargetMediator* m = t ? t->mediator() : nullptr;
  PlayerInfo* player = m ? m->CurPlayer() : nullptr;
  return player ? player->curRound : (t ? t->mShootRound : 0);
}

std::string PlusScore(std::int32_t score) {
  std::string text = "+";
  text += std::to_string(score);
  return text;
}
}  // namespace

void DropDownTarget::OpenRigiAndDropDown() {
  engine::Rigidbody* body = GetGameObject()->GetComponent<engine::Rigidbody>();
  if (!body) {
    engine::Log::Error("OpenRigiAndDropDown target has no rigibody");
    return;
  }
  targetpieces::OpenBody(body, true, false);
}

// Has to run before the landing kill, because ThrowChunks reads ExplosionForce at the moment of
// the crush. The change is not undone afterwards.
void DropDownTarget::modifyDropInfo() {
  ExplosionForce = dropForce;
  for (auto& c : Chunks)
    if (engine::GameObject* chunk = c.Get())
      if (auto* body = chunk->GetComponent<engine::Rigidbody>()) body->SetMass(dropMass);
}

float DropDownTarget::hit(const ShootResult*, const ShootData*, int) {
  Crushing();
  return displayTime;
}

void DropDownTarget::Crushing() {
  HideAll();
  PlayCrushSound();
  targetpieces::SwitchOffOwnModel(GetGameObject());
  engine::Transform* ref = targetpieces::ModelRoot(GetTargetObj());
  if (!ref) ref = GetTransform();
  const glm::vec3 f = ref->GetForward();
  // Forward is both the main throw direction and the only torque axis, so chunks spin about the
  // line they are thrown along.
  ThrowChunks({f, ref->GetUp(), ref->GetRight(), {f}, true});
}

float DropDownTarget::death(const ShootResult* sr, const ShootData* data) {
  Crushing();
  TargetObject* self = GetTargetObj();
  if (!mIsOnGround) {
    // Shot down in the air: the round's other living targets drop (this one does not fall by it).
    TargetManager* manager = self ? self->GetTargetMgr() : nullptr;
    // The shot's round comes first; without shot data the target's own round is used.
    const std::int32_t round = data ? data->round : (self ? self->mShootRound : 0);
    if (manager) {
      // The living targets are gathered as handles before any is dropped, so the drops cannot
      // disturb the loop over the manager's list. Each handle is resolved again in case its target
      // has gone in the meantime.
      std::vector<engine::Ref<TargetObject>> others;
      for (TargetObject* t : manager->GetRoundTargets(round))
        if (t && t != self && !t->IsDead())
          others.emplace_back(t);
      for (auto& t : others)
        if (TargetObject* o = t.Get()) o->DropDownRigibody();
    }
    return displayTime;
  }
  // Killed by its landing.
  if (targetpieces::SoundOn())
    if (engine::AudioSource* s = dropDownSound.Get()) s->Play();
  // The floating damage text of the battle HUD shows nothing; only the score pop-up below does.
  engine::Transform* textAt = damageTextTrans.Get();
  std::string scoreText = "+";
  scoreText += std::to_string(sr ? sr->hitScore : 0);
  FloatDamageText::SetContent(scoreText, textAt ? textAt->GetPosition() : glm::vec3(0.0f), textAt);
  TargetMediator* mediator = self ? self->mediator() : nullptr;
  // Timed levels end here: the landing has crushed and sounded, but adds no score and starts no
  // end check.
  if (!mediator || mediator->challenge().ConstraintType == TIMED_LEVEL) return displayTime;
  if (mediator->HasShootView()) ScoreLanding(sr ? sr->hitScore : 0);
  return displayTime;
}

// Called only after death has found a mediator through the target object, which is why self is
// used without a null test. The score is added even when no pop-up can be made. A score of 5 shows
// as "+5".
void DropDownTarget::ScoreLanding(std::int32_t score) {
  CallHook(&TargetHooks::addScore, score);
  TargetObject* self = GetTargetObj();
  TargetMediator* mediator = self->mediator();
  TargetHooks* hooks = FindHooks<TargetHooks>();
  if (engine::GameObject* item = hooks && hooks->scoreText ? hooks->scoreText(PlusScore(score)) : nullptr) {
    if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
      item->GetTransform()->SetParent(ui->GetLayerTransform(Vanto::UILayer::Popup), false);
    // The pop-up is placed in screen coordinates, after parenting so that the new parent does not
    // shift it. Without an eye camera it keeps the position it was given.
    engine::Camera* eye = mediator && mediator->HasShootView() ? mediator->ShooterEyeCamera() : nullptr;
    if (eye)
      item->GetTransform()->SetPosition(eye->WorldToScreenPoint(GetTransform()->GetPosition()));
  }
  // The delayed call holds a handle, not the raw pointer, so it does nothing if the target is gone
  // when the delay ends.
  engine::Ref<TargetObject> held(self);
  kelvo::Game::DelayedCall(
      engine::Action<>([held] {
        if (TargetObject* t = held.Get())
          if (TargetMediator* m = t->mediator()) m->MatchEndForBottle();
      }),
      END_CHECK_DELAY);
}

void DropDownTarget::OnCollisionEnter(const engine::Collision& c) {
  const engine::GameObject* other = c.GetGameObject();
  if (mIsOnGround || !other || other->GetLayer() != engine::LayerMask::NameToLayer("Ground")) return;
  // Set before the kill because death reads it to choose the landing branch. It also makes later
  // ground contacts return early, so one landing cannot kill or score twice.
  mIsOnGround = true;
  TargetObject* self = GetTargetObj();
  if (!self || self->IsDead()) return;
  modifyDropInfo();
  // The landing strikes the first controller hit zone; a target without controller is spared.
  self->Killed(0, CurrentRound(self), self->Life());
}
