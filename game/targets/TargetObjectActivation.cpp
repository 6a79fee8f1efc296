// A target's round-start activation, its animation interface, hit-collider switching, arrows
// and the spark blink.
#include <limits>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/AnimationState.h"
#include "engine/Core/Time.h"
#include "engine/Core/Awaitables.h"
#include "game/core/CameraMoveController.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/core/kelvo/Game.h"
#include "game/core/LayerHooks.h"
#include "game/targets/TargetHooks.h"
#include "game/data/CommonDefines.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerInfo.h"
#include "game/targets/AnimationPlayer.h"
#include "game/targets/RoleHaemalStrandCtrl.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetRendererGather.h"
#include "game/targets/TargetText.h"
#include "game/targets/TimeBombTarget.h"
#include "game/targets/TargetMediator.h"

namespace {

using KT::Data::CommonDefines;
using ObstacleType = kelvo::TargetController::ObstacleType;

// These names double as clip names on the hit and death animation. A value outside the enumerators
// gives an empty string.
const char* StateName(TargetObjAniState state) {
  switch (state) {
    case TargetObjAniState::idle: return "idle";
    case TargetObjAniState::reaction: return "reaction";
    case TargetObjAniState::hit: return "hit";
    case TargetObjAniState::death: return "death";
    case TargetObjAniState::wait: return "wait";
  }
  return "";
}

void Show(TargetObject& node, bool shown) {
  if (engine::GameObject* obj = node.m_objShape.Get()) obj->SetActive(shown);
}

bool IsWoman(const TargetObject& node) {
  const kelvo::TargetController* c = node.targetCtrl.Get();
  return c && c->TcType == ObstacleType::Woman;
}

// The field-of-view factor of the battlefield being played (1 without one).
float DepthFactor(const TargetObject& node) {
  // A missing mediator, player, table set or level falls through to a field of view of 0 instead
  // of being dereferenced.
  TargetMediator* m = node.mediator();
  PlayerInfo* player = m ? m->CurPlayer() : nullptr;
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* level = player && tables ? tables->GetLevelByID(player->choosenFieldID) : nullptr;
  return CameraMoveController::GetAspectFromFov(level ? level->fov : 0);
}

// A successor brought in takes its own row's place, as when it was built.
void PlaceAtRow(TargetObject& node) {
  // A row with fewer than three position or rotation values leaves the transform wholly untouched.
  // Only z takes the depth factor: position (1, 2, 10) with factor 1.5 lands at (1, 2, 15).
  const kelvo::TargetDataDefine& row = node.m_targetData;
  engine::Transform* t = node.m_trans.Get();
  if (!t || row.TargetPos.size() < 3 || row.TargetRot.size() < 3) return;
  t->SetLocalPosition({row.TargetPos[0], row.TargetPos[1], DepthFactor(node) * row.TargetPos[2]});
  t->SetLocalEulerAngles({row.TargetRot[0], row.TargetRot[1], row.TargetRot[2]});
}

}  // namespace

// Side effects belong to the step from alive to dead. Setting true twice, or setting false, just
// stores the flag.
void TargetObject::IsDead(bool dead) {
  const bool turnedOn = dead && !s_isDead;
  if (turnedOn) {
    // A killed target takes no more hits: its zones go off now (switching is refused once it
    // is dead, and a revival switches them on again). A woman's zones are never switched off.
    ActivateCollider(false);
  }
  s_isDead = dead;
  // Raised after the flag is stored, so a listener that asks this target already sees it dead.
  if (turnedOn) CallHook(&TargetHooks::waveTargetsChanged);
}

// Step 1 settles whether the target is dead, and steps 2, 3 and 5 read that answer, so the order
// matters. It also runs outside a round start: AutoDestroyExpired calls it to carry out a death,
// and a dead target calls it on its successor.
void TargetObject::Activate() {
  const std::int32_t attrib = m_targetData.Attrib;
  // 1. Show, hide or revive.
  if (TargetAttriExt::IsExistByRound(attrib)) {
    // This kind is dead after each activation, so step 2 follows at once and its DieRule can bring
    // in a successor.
    if (!s_isDead) IsDead(true);
    Show(*this, false);
  } else if (TargetAttriExt::IsImmortal(attrib)) {
    s_isDead = false;
    Show(*this, true);
  } else if (TargetAttriExt::check(attrib, TargetAttribs::RebornNextRound)) {
    // Life is refilled from the row on a revival and as long as the first play is pending. Later
    // activations leave a living target's remaining life as it is.
    if (s_isDead) {
      s_isDead = false;
      m_life = m_targetData.Life;
      Show(*this, true);
    } else if (animFirstPlay) {
      m_life = m_targetData.Life;
      Show(*this, true);
    }
  } else if (!isDelayInactiving) {
    // While DelayInactive waits for the death clip, visibility is left to it. Hiding here would
    // cut the clip short.
    Show(*this, !s_isDead);
  }

  // 2. What follows a death.
  if (s_isDead) {
    const std::int32_t rule = m_targetData.DieRule;
    if (rule == static_cast<std::int32_t>(TargetDieAttribs::NextRoundReborn) && nextTarObj) {
      TargetObject* next = nextTarObj.Get();
      // Both links go before the successor activates. With prevTarObj still set, its control
      // animation would not start in step 3 and its countdown would be held in step 5. Clearing
      // nextTarObj also keeps a later activation of this dead target from bringing the same
      // successor in again.
      nextTarObj = nullptr;
      next->prevTarObj = nullptr;
      PlaceAtRow(*next);
      next->Activate();
    } else if (rule == static_cast<std::int32_t>(TargetDieAttribs::OtherReborn) && mTargetMgr) {
      // The parent is the carrier that DelayInactive noted when it detached the body, so the
      // replacement hangs where the dead target hung.
      CreateChild(m_targetData.ReID, m_objShapeParent.Get());
    }
    // DieRule 1: the parked successor stays where it is.
  }

  // 3. The control animation starts with the first activation, after the row's start delay.
  engine::Animation* ctrlAnim = m_aniEventCtrl.Get();
  // A target still queued behind a predecessor does not start its control animation. It gets its
  // turn once the predecessor's death has cleared the link.
  if (ctrlAnim && !s_isDead && !prevTarObj) {
    const std::string name = getCtrlAnimName();
    if (!CommonDefines::IsEmptyString(name)) {
      if (animFirstPlay) {
        OrrinAnimUtility::ResetPlay(ctrlAnim, name);
        const float d = m_targetData.CtrlAniStartDelay;
        // Delays within a hundredth of a second count as none: 0.005 plays at once, while 0.5
        // pauses the clip on its start and lets DelayPlayEventAnim set the speed half a second
        // later.
        if (d > -0.01f && d < 0.01f) {
          AniEventCtrlPlay(name);
        } else {
          OrrinAnimUtility::SafePause(ctrlAnim);
          kelvo::Game::DelayedCall(this, &TargetObject::DelayPlayEventAnim, d);
        }
        animFirstPlay = false;
      } else {
        // A target reborn each round runs its control animation from the beginning again, and
        // others continue where they are.
        if (TargetAttriExt::check(attrib, TargetAttribs::RebornNextRound)) OrrinAnimUtility::ResetPlay(ctrlAnim, name);
        // animPlayed is still false while the start delay runs, so a second activation in that
        // time does not end the pause early.
        if (animPlayed) AniEventCtrlPlay(name);
      }
    }
    if (IsWoman(*this))
      if (AnimationPlayer* player = aniPlayer.Get(); player && player->IsAnimPause()) player->PauseAnimation(1.0f);
  }

  // 4. Idle.
  if (IsWait) PlayAnimation(TargetObjAniState::idle, nullptr, nullptr, 0);
  // The flag is set by Wait or by a hit with bWaitWhenHited, and clearing it makes each wait end
  // in idle once.
  IsWait = false;

  // 5. A controller's auto-destroy countdown: the control animation's run plus its delay.
  kelvo::TargetController* ctrl = targetCtrl.Get();
  // A countdown already running is not armed again, or each new round would push the end further
  // away.
  if (ctrl && ctrl->autoDestoryOnAnimEnd && !s_isDead && !ctrl->destoryTimerEnable) {
    // A clip of 4 seconds at row speed 2 and ratio 1, with a start delay of 1, gives 4 / 2 + 1 = 3
    // seconds.
    const float speed = m_targetData.CtrlAniSpeed * animSpeedRatio;
    // A stopped animation never ends, so neither does its countdown.
    const float t = speed != 0.0f ? GetAniLenth() / speed + m_targetData.CtrlAniStartDelay
                                  : std::numeric_limits<float>::max();
    originalDestroyTime = t;
    ctrl->DestoryDelay(t, engine::Action<>(this, &TargetObject::AutoDestroyExpired));
    // Behind a predecessor the countdown is armed but held. As the flag stays false, the
    // activation that follows the unlinking arms it afresh.
    ctrl->destoryTimerEnable = !prevTarObj;
  }

  // 6. A time bomb runs at normal speed.
  if (auto* bomb = dynamic_cast<TimeBombTarget*>(aniPlayer.Get())) bomb->PauseAnimation(1.0f);
}

// The closing Activate hides the body and applies the DieRule, so an expired target is replaced
// without waiting for the next round.
void TargetObject::AutoDestroyExpired() {
  if (s_isDead) {
    // Already dead: the battle mediator is not told again.
    if (kelvo::TargetController* ctrl = targetCtrl.Get()) ctrl->OnAutoDestory = nullptr;
  } else {
    IsDead(true);
  }
  Activate();
}

// Brings the target back into view without touching its life. The next Activate turns the wait
// into idle.
void TargetObject::Wait() {
  IsWait = true;
  s_isDead = false;
  Show(*this, true);
  PlayAnimation(TargetObjAniState::wait, nullptr, nullptr, 0);
}

// The returned length matters to the caller: MultiOnCollider hides a killed target after that many
// seconds. A target's AnimationPlayer has precedence over the plain hit and death animation, and
// with neither the result is 0.
float TargetObject::PlayAnimation(TargetObjAniState state, const ShootResult* result, const ShootData* shot, int life) {
  const kelvo::TargetController* ctrl = targetCtrl.Get();
  if (ctrl && ctrl->IsObstacle() && state == TargetObjAniState::hit)
    if (RoleHaemalStrandCtrl* bar = roleHaemalStrandCtrl.Get()) bar->OnBeingHit(m_life);
  engine::Animation* hitDeath = m_aniHitDeath.Get();
  // A limb-dropping figure also plays its own hit clip.
  if (hitDeath && state == TargetObjAniState::hit && ctrl && GetTambroDrop())
    OrrinAnimUtility::SafePlay(hitDeath, "hit");
  if (AnimationPlayer* player = aniPlayer.Get()) return player->PlayAnimation(state, result, shot, life);
  if (!hitDeath) return 0.0f;
  const float length = OrrinAnimUtility::SafePlay(hitDeath, StateName(state));
  // Reached only without an AnimationPlayer. The next Activate then returns the target to idle.
  if (state == TargetObjAniState::hit && bWaitWhenHited) IsWait = true;
  return length;
}

// The row's name wins over the clip's own. Only the part after the last @ or # counts, so
// "door@open" gives "open" and "a@b#c" gives "c".
std::string TargetObject::getCtrlAnimName() const {
  engine::Animation* anim = m_aniEventCtrl.Get();
  if (!anim) return {};
  std::string text = m_targetData.CtrlAniFileName;
  if (CommonDefines::IsEmptyString(text))
    if (engine::AnimationClip* clip = anim->GetClip()) text = clip->GetName();
  const std::size_t cut = text.find_last_of("@#");
  return cut == std::string::npos ? text : text.substr(cut + 1);
}

// Playing here means giving the clip its speed, since ResetPlay has already started it. Row speed
// 1.5 with ratio 0.5 runs at 0.75. animPlayed opens the way for the later speed changes.
void TargetObject::AniEventCtrlPlay(const std::string& stateName) {
  animPlayed = true;
  if (!stateName.empty())
    OrrinAnimUtility::SetSpeed(m_aniEventCtrl.Get(), stateName, m_targetData.CtrlAniSpeed * animSpeedRatio);
}

// The handle is tested when the delay ends, because ClearAll may have dropped the animation
// meanwhile.
void TargetObject::DelayPlayEventAnim() {
  if (m_aniEventCtrl) AniEventCtrlPlay(getCtrlAnimName());
}

// The length is not scaled by speed, so Activate divides it. Without an animation, name or state
// it is 0, and the countdown consists of the start delay alone.
float TargetObject::GetAniLenth() const {
  const std::string name = getCtrlAnimName();
  engine::Animation* anim = m_aniEventCtrl.Get();
  engine::AnimationState* state = anim && !name.empty() ? anim->GetState(name) : nullptr;
  return state ? state->GetLength() : 0.0f;
}

// A player that reports success has done the whole job. Otherwise both plain animations are
// stopped.
void TargetObject::StopAnimation() {
  if (AnimationPlayer* player = aniPlayer.Get(); player && player->StopAnimation()) return;
  OrrinAnimUtility::SafeStop(m_aniHitDeath.Get());
  OrrinAnimUtility::SafeStop(m_aniEventCtrl.Get());
}

void TargetObject::PauseAnimation() {
  if (AnimationPlayer* player = aniPlayer.Get(); player && player->PauseAnimation()) return;
  OrrinAnimUtility::SafePause(m_aniEventCtrl.Get());
}

// The ratio replaces the previous one and is kept even before the start, where AniEventCtrlPlay
// picks it up. The countdown is not adjusted here, as ChangeDestoryDelay does that separately.
void TargetObject::ChangeAnimationSpeed(float ratio) {
  animSpeedRatio = ratio;
  if (animPlayed)
    OrrinAnimUtility::SetSpeed(m_aniEventCtrl.Get(), m_targetData.CtrlAniFileName, m_targetData.CtrlAniSpeed * ratio);
}

// The factor is not stored: 0 holds the animation, and a later 1 brings back the speed set by row
// and ratio.
void TargetObject::SetAniPauseOrStart(float factor) {
  if (animPlayed)
    OrrinAnimUtility::SetSpeed(m_aniEventCtrl.Get(), m_targetData.CtrlAniFileName,
                               animSpeedRatio * m_targetData.CtrlAniSpeed * factor);
  if (auto* bomb = dynamic_cast<TimeBombTarget*>(aniPlayer.Get())) bomb->PauseAnimation(factor);
}

void TargetObject::ChangeDestoryDelay() {
  if (kelvo::TargetController* ctrl = targetCtrl.Get())
    ctrl->OnSpeedChanged(animSpeedRatio, originalDestroyTime, m_targetData.CtrlAniStartDelay);
}

void TargetObject::PauseDelayTarget(bool pause) {
  if (kelvo::TargetController* ctrl = targetCtrl.Get()) ctrl->destoryTimerEnable = !pause;
}

void TargetObject::ActivateCollider(bool enable) {
  // A dead target refuses both directions, which is why IsDead switches the zones off before it
  // stores the flag. A living one without life refuses only switching on.
  if (s_isDead || (enable && m_life <= 0 && !m_isImmortal)) return;
  if (kelvo::TargetController* ctrl = targetCtrl.Get()) {
    // A protected woman's zones are only ever switched on here.
    if (!(IsWoman(*this) && !enable)) ctrl->ActiveCollider(enable);
    return;
  }
  for (const auto& zone : m_dicScoreColliders)
    if (engine::Collider* c = zone.first.Get()) c->SetEnabled(enable);
}

void TargetObject::attachArrow(engine::Component* arrow, engine::Collider* collider) {
  if (!arrow) return;
  engine::Transform* parent = collider ? collider->GetTransform() : nullptr;
  // Without a struck collider the arrow hangs on the arrow root, and failing that on the target
  // itself.
  if (!parent) parent = m_transArrowRoot ? m_transArrowRoot.Get() : m_trans.Get();
  arrow->GetTransform()->SetParent(parent, true);
}

void TargetObject::sparkleOnCollision(engine::Component* arrow, std::int32_t) {
  if (!isRealTarget || !arrow) return;
  // The spark is sought under whatever the arrow hangs on, so attachArrow has to come first.
  engine::Transform* parent = arrow->GetTransform()->GetParent();
  engine::Transform* node = parent ? parent->Find("Spark") : nullptr;
  if (node) arrow->StartCoroutine(spark(node));
}

// The handle is taken by value so that it lives in the coroutine across the waits. The node may
// vanish during any of them, hence the test at each switch.
engine::Routine TargetObject::spark(engine::Ref<engine::Transform> node) {
  auto shown = [&node](bool on) {
    if (engine::Transform* t = node.Get()) t->GetGameObject()->SetActive(on);
    return node.Get() != nullptr;
  };
  if (!shown(true)) co_return;
  co_await engine::NextFrame{};
  const float start = engine::Time::GetTime();
  // A pass takes 0.2 seconds and the time is checked after it. With exact waits, six passes reach
  // 1.2 and a seventh ends at 1.4. A blink that runs to its end leaves the node hidden.
  do {
    if (!shown(true)) co_return;
    co_await engine::WaitForSeconds{0.1f};
    if (!shown(false)) co_return;
    co_await engine::WaitForSeconds{0.1f};
  } while (engine::Time::GetTime() - start < 1.3f);
}

void TargetObject::PlayFlashAni() {
  if (TargetRendererGather* gather = customerRenderer()) gather->playFlashAni = true;
}
