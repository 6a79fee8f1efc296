/*
 * Shows crown progress in one of two forms, picked by the level's fitted weapon. Init must run
 * first, since it reads crownPower, on which the slot choice and the completion test depend. On
 * shotgun levels an orb flies to NextSlot and OnGetEnergon then counts it; on rifle levels the
 * heart breaks in OnShootFinished, or shows red when a logo arrives.
 */
#include "game/shooting/CrownAccessInfo.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/core/Startup/Global.h"
#include "game/core/kelvo/Game.h"
#include "game/data/DataManager.h"
#include "game/loading/MenuSound.h"

BOLTMERE_REGISTER_COMPONENT(CrownAccessInfo, "CrownAccessInfo")

namespace {

void SetActive(engine::GameObject* go, bool active) {
  if (go && go->GetActiveSelf() != active) go->SetActive(active);
}

void SetActive(engine::Component* c, bool active) {
  if (c) SetActive(c->GetGameObject(), active);
}

void PlayClip(engine::Animation* animation, const char* clip) {
  if (animation && animation->GetState(clip)) {
    // Rewinding first lets a repeated call show the clip from its start.
    animation->Rewind(clip);
    animation->Play(clip);
  }
}

}  // namespace

std::int32_t CrownAccessInfo::Init(std::int32_t level) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* row = tables ? tables->GetLevelByID(level) : nullptr;
  if (!row) {
    engine::Log::Error("Crown  Access  Info  Error");
    return -1;
  }
  crownPower = row->crownPower;
  if (row->fittedWeapon == static_cast<std::int32_t>(Global::WeaponType::Riflt)) {
    if (engine::Image* red = go_heart_red.Get()) red->sprite = heart_red.Get();
    if (engine::Image* gray = go_heart_gray.Get()) gray->sprite = heart_gray.Get();
    SetActive(go_heart.Get(), true);
    SetActive(go_energy.Get(), false);
    SetActive(go_heart_red.Get(), true);
    SetActive(go_heart_gray.Get(), false);
  } else if (row->fittedWeapon == static_cast<std::int32_t>(Global::WeaponType::Shotgun)) {
    SetActive(go_heart.Get(), false);
    SetActive(go_energy.Get(), true);
    // With crownPower 3, slots 0 to 2 are shown and the rest hidden, whatever state they were in
    // before.
    if (engine::Transform* slots = energyParent.Get())
      for (int i = 0; i < slots->GetChildCount(); ++i) SetActive(slots->GetChild(i)->GetGameObject(), i < crownPower);
  } else {
    engine::Log::Error("Crown  Access  Info  Error");
  }
  return row->fittedWeapon;
}

void CrownAccessInfo::OnShootFinished(PlayerInfo*, std::int32_t type, bool isLiraeDie) {
  // isDie lets the break play once per object, however often later shots report a death.
  if (type != static_cast<std::int32_t>(Global::WeaponType::Riflt) || !isLiraeDie || isDie) return;
  isDie = true;
  menusound::PlayEffect("SE_HEART_BROKEN");
  PlayClip(ani.Get(), "HeartBrokenAni");
}

std::int32_t CrownAccessInfo::NextSlot() const {
  engine::Transform* slots = energyParent.Get();
  const int count = slots ? slots->GetChildCount() : 0;
  if (count == 0) return -1;
  // With crownPower 3 and enough slots, counts 0, 1 and 2 give slots 2, 1 and 0; a fourth orb
  // would give -1 and is held at 0. With only 2 slots, count 0 gives 2, held at 1.
  return std::clamp(crownPower - energyCount - 1, 0, count - 1);
}

void CrownAccessInfo::PlayFlyAnimation(ShootView*, PlayerInfo* player, engine::GameObject* orb) {
  const std::int32_t slot = NextSlot();
  if (!orb || slot < 0) return;
  engine::Transform* target = energyParent->GetChild(slot);
  engine::Tween::Scale(orb->GetTransform(), 1.0f, FLY_SECONDS);
  engine::Ref<engine::GameObject> held = orb;
  // The orb is hidden, not destroyed, and energyCount rises when it lands rather than when it
  // takes off.
  auto arrive = [this, held, player] {
    if (engine::GameObject* o = held.Get()) o->SetActive(false);
    OnGetEnergon(player);
  };
  engine::Tween::Move(orb->GetTransform(), target->GetPosition(), FLY_SECONDS)
      ->OnComplete(engine::Action<>(this, std::move(arrive)));
}

void CrownAccessInfo::OnGetEnergon(PlayerInfo*) {
  // Taken before the count rises; afterwards it would name the next slot instead of the one just
  // reached.
  const std::int32_t slot = NextSlot();
  if (slot >= 0) PlayClip(energyParent->GetChild(slot)->GetGameObject()->GetComponent<engine::Animation>(), "EneryAni");
  energyCount += 1;
  // Equality, not at-least, so the completing orb schedules the finish and orbs beyond crownPower
  // don't replay it.
  if (energyCount != crownPower) return;
  auto collected = [this] {
    menusound::PlayEffect("SE_PITH_ON");
    PlayClip(ani.Get(), "EnergyCollectedAni");
  };
  kelvo::Game::DelayedCall(engine::Action<>(this, std::move(collected)), COLLECTED_DELAY, this);
}

void CrownAccessInfo::PlayFlyTargetLogoAni(ShootView*, PlayerInfo*, engine::GameObject* logo) {
  engine::Image* red = go_heart_red.Get();
  if (!logo || !red) return;
  engine::Tween::Scale(logo->GetTransform(), 1.0f, FLY_SECONDS);
  engine::Ref<engine::GameObject> held = logo;
  auto arrive = [this, held] {
    menusound::PlayEffect("SE_GETCURRENCY");
    if (engine::GameObject* o = held.Get()) o->SetActive(false);
    SetActive(go_heart_red.Get(), true);
    SetActive(go_heart_gray.Get(), false);
  };
  // The heart's position is read once at take-off; the flight does not follow it if it moves.
  engine::Tween::Move(logo->GetTransform(), red->GetTransform()->GetPosition(), FLY_SECONDS)
      ->OnComplete(engine::Action<>(this, std::move(arrive)));
}
