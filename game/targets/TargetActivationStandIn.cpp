// STAND-IN, until the target's own activation and hit code lands: the least bodies of the
// calls the target manager makes at round start, around shots and on pause, so that rounds can
// be played. Shows, hides and revives by Attrib, hands over to a DieRule 2 successor, builds a
// DieRule 4 replacement, switches hit colliders, and counts a hit's life; no animations,
// countdowns, effects or sounds.
#include "engine/Core/GameObject.h"
#include "game/core/CameraMoveController.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/shooting/ShootMediator.h"
#include "game/targets/AnimationPlayer.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetRendererGather.h"

namespace {
void Show(TargetObject& t, bool on) {
  if (engine::GameObject* obj = t.m_objShape.Get()) obj->SetActive(on);
}
}  // namespace

// Works in two steps: the attribute first settles whether the target is dead and shown, then a
// dead target may bring in another one through its DieRule. Attribute 1 makes the target dead on
// each call, so its DieRule is looked at straight away.
void TargetObject::Activate() {
  const std::int32_t attrib = m_targetData.Attrib;
  if (attrib == 1) {
    s_isDead = true;
    Show(*this, false);
  } else if (attrib == 0) {
    s_isDead = false;
    Show(*this, true);
  } else if (TargetAttriExt::check(attrib, TargetAttribs::RebornNextRound)) {
    // Life is refilled only on a return from death or while animFirstPlay is set. With Life 3, a
    // target worn down to 1 but still alive keeps 1, while a dead one comes back with 3.
    if (s_isDead || animFirstPlay) {
      s_isDead = false;
      m_life = m_targetData.Life;
      Show(*this, true);
    }
  } else if (!isDelayInactiving) {
    Show(*this, !s_isDead);
  }
  if (s_isDead) {
    if (m_targetData.DieRule == 2 && nextTarObj) {
      TargetObject* next = nextTarObj.Get();
      // The links are cut on both sides before the successor wakes, so this target hands over only
      // once.
      nextTarObj = nullptr;
      next->prevTarObj = nullptr;
      ShootMediator* m = mediator();
      const PlayerInfo* player = m ? m->CurPlayer() : nullptr;
      kelvo::TableData* tables = DataManager::Instance().csvData.get();
      kelvo::LevelDefine none;
      // The level is needed only for its field of view; without a player or tables a default-built
      // one is used.
      const kelvo::LevelDefine* level =
          player && tables ? tables->GetLevelByID(player->choosenFieldID, &none) : &none;
      const auto& p = next->m_targetData.TargetPos;
      const auto& r = next->m_targetData.TargetRot;
      // Unless both lists hold at least three numbers, the successor keeps the placement it has.
      if (p.size() >= 3 && r.size() >= 3) {
        // Only the depth is scaled by the factor from the field of view; x and y are used as the
        // row gives them.
        next->SetPos(p[0], p[1], CameraMoveController::GetAspectFromFov(level->fov) * p[2], false);
        next->SetRotation(r[0], r[1], r[2]);
      }
      // The successor runs the same logic, so if it is dead as well it can pass the turn further
      // down the chain.
      next->Activate();
    } else if (m_targetData.DieRule == 4 && mTargetMgr) {
      CreateChild(m_targetData.ReID, m_objShapeParent.Get());
    }
  }
  IsWait = false;
}

// Shows the target as alive without refilling m_life; IsWait stays set until Activate clears it.
void TargetObject::Wait() {
  IsWait = true;
  s_isDead = false;
  Show(*this, true);
}

void TargetObject::ActivateCollider(bool enable) {
  // A dead target's colliders are left as they are. Having no life left blocks only switching on,
  // so a worn-out target can still have its colliders switched off.
  if (s_isDead || (enable && m_life <= 0 && !m_isImmortal)) return;
  if (kelvo::TargetController* ctrl = targetCtrl.Get()) {
    // For this type a request to switch off is ignored, so its colliders stay as they were.
    if (ctrl->TcType == kelvo::TargetController::ObstacleType::Woman && !enable) return;
    for (kelvo::TargetColliderEntity& e : ctrl->colliders)
      if (engine::Collider* c = e.collider.Get()) c->SetEnabled(enable);
    // With a controller present its own list is the one that counts, and the score zones below are
    // not touched.
    return;
  }
  for (auto& zone : m_dicScoreColliders)
    if (engine::Collider* c = zone.first.Get()) c->SetEnabled(enable);
}

void TargetObject::StopAnimation() {
  // If the player reports that it stopped something, the two plain animations are left running;
  // they are the fallback.
  if (AnimationPlayer* p = aniPlayer.Get(); p && p->StopAnimation()) return;
  if (engine::Animation* a = m_aniHitDeath.Get()) a->Stop();
  if (engine::Animation* a = m_aniEventCtrl.Get()) a->Stop();
}

void TargetObject::PauseAnimation() {
  if (AnimationPlayer* p = aniPlayer.Get()) p->PauseAnimation();
}

// Only stores the ratio. ChangeDestoryDelay passes the stored value on to the controller, so set
// the ratio before calling it.
void TargetObject::ChangeAnimationSpeed(float ratio) { animSpeedRatio = ratio; }

void TargetObject::ChangeDestoryDelay() {
  if (kelvo::TargetController* ctrl = targetCtrl.Get())
    ctrl->OnSpeedChanged(animSpeedRatio, originalDestroyTime, m_targetData.CtrlAniStartDelay);
}

void TargetObject::SetAniPauseOrStart(float) {}

void TargetObject::PlayFlashAni() {
  if (TargetRendererGather* gather = customerRenderer()) gather->playFlashAni = true;
}

// Builds the target for another row with this one's round and markable flag. LoadTree is given
// this target's father, not this target, as the father. The result is null without a manager,
// without tables or when nothing was loaded.
TargetObject* TargetObject::CreateChild(std::int32_t rowId, engine::Transform* parent) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  if (!mTargetMgr || !tables) return nullptr;
  TargetObject* node =
      mTargetMgr->LoadTree(FatherObj.Get(), tables->GetTargetDataByID(rowId), parent, mShootRound, mMarkable);
  if (!node) return nullptr;
  // Post-processing comes before the shape is switched on.
  mTargetMgr->PostProcessTargetReborn(node, mMarkable);
  if (engine::GameObject* obj = node->m_objShape.Get()) obj->SetActive(true);
  return node;
}

void TargetObject::MultiOnCollider(ShootData* shot, ShootResult* result, std::int32_t) {
  // Hits on a target that is already dead, and results with a negative score, cost no life.
  if (s_isDead || (m_life <= 0 && !m_isImmortal) || !result || result->hitScore < 0) return;
  const std::int32_t attrib = m_targetData.Attrib;
  // Life is counted here only for these two attributes; a hit on any other target leaves it
  // unchanged.
  if (!TargetAttriExt::check(attrib, TargetAttribs::IsPenetrative) &&
      !TargetAttriExt::check(attrib, TargetAttribs::DeadNextRound))
    return;
  // With 2 life left, the first hit leaves 1 and the second marks the target dead. The shape isn't
  // hidden here; that is left to Activate.
  if (--m_life <= 0) {
    // The round of the deadly shot is kept, and CreateChild later passes it to a replacement.
    mShootRound = shot ? shot->round : mShootRound;
    s_isDead = true;
  }
}
