/*
 * Switches a projectile's trail, tail and impact effects as its shot goes from fire to miss or
 * done and on to reuse. Awake indexes the two effect lists by weapon id, and the later calls look
 * effects up there. OnFire stores the shot that OnMiss and OnDone read, so it has to come before
 * them; OnReuse drops it again.
 */
#include "game/shooting/BulletController.h"

#include <charconv>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/kelvo/Game.h"
#include "game/data/ShootData.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::BulletController, "kelvo::BulletController")

namespace kelvo {

namespace {
using EffectDic = std::map<std::int32_t, engine::Ref<engine::GameObject>>;

void Index(const std::vector<engine::Ref<engine::GameObject>>& list, EffectDic& dic) {
  for (const auto& ref : list) {
    engine::GameObject* go = ref.Get();
    if (!go) continue;
    const std::string& name = go->GetName();
    std::int32_t id = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole name has to be a number: "30" is filed under 30, while "30a" stops at the letter
    // and is rejected.
    if (ec != std::errc() || end != name.data() + name.size()) {
      engine::Log::Error("BulletController: effect \"" + name + "\" is not named by a weapon id; left out");
      continue;
    }
    // emplace keeps the first entry for an id, so list order decides between duplicates.
    if (!dic.emplace(id, ref).second)
      engine::Log::Error("BulletController: a second effect for weapon " + name + "; left out");
  }
}

void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}
}  // namespace

void BulletController::Awake() {
  Index(specTailingEffects, specTailingEffectDic);
  Index(specHitEffects, specHitEffectDic);
}

engine::GameObject* BulletController::TailOf(std::int32_t weaponId) const {
  auto it = specTailingEffectDic.find(weaponId);
  return it == specTailingEffectDic.end() ? nullptr : it->second.Get();
}

void BulletController::ShowBullet() { GetGameObject()->SetActive(true); }

void BulletController::OnFire(std::shared_ptr<ShootData> data) {
  currShootData = std::move(data);
  if (!currShootData) return;
  if (currShootData->weaponType == Global::WeaponType::Riflt) {
    SetShown(commonFlyingEffect, true);
    showBulletCall = Game::DelayedCall(engine::Action<>(this, &BulletController::ShowBullet), 0.1f);
  }
  // A weapon's own tail replaces the common trail, so this has to follow the branch that may have
  // switched the trail on.
  if (engine::GameObject* tail = TailOf(currShootData->weaponId)) {
    SetShown(commonFlyingEffect, false);
    tail->SetActive(true);
  }
}

void BulletController::OnMiss() {
  SetShown(commonFlyingEffect, false);
  GetGameObject()->SetActive(false);
  if (currShootData) ShowSpecHitEffect(*currShootData);
}

void BulletController::OnDone() {
  SetShown(commonFlyingEffect, false);
  if (!currShootData) return;
  ShowSpecHitEffect(*currShootData);
  if (engine::GameObject* tail = TailOf(currShootData->weaponId)) tail->SetActive(false);
}

void BulletController::ShowSpecHitEffect(const ShootData& data) {
  auto it = specHitEffectDic.find(data.weaponId);
  engine::GameObject* fx = it == specHitEffectDic.end() ? nullptr : it->second.Get();
  if (!fx) return;
  fx->SetActive(true);
  engine::Transform* t = fx->GetTransform();
  // Detached so that deactivating the projectile does not hide the impact with it; position and
  // scale are set afterwards, free of the old parent.
  t->SetParent(nullptr, true);
  t->SetPosition(data.fireDestPos);
  t->SetLocalScale(glm::vec3(1.0f));
}

void BulletController::OnReuse() {
  currShootData = nullptr;
  SetShown(commonFlyingEffect, false);
  GetGameObject()->SetActive(false);
  // The dictionary still refers to impact effects that were detached, which deactivating this
  // object would not reach.
  HideSpecEffects();
}

void BulletController::HideSpecEffects() {
  for (auto& [id, fx] : specTailingEffectDic) SetShown(fx, false);
  for (auto& [id, fx] : specHitEffectDic) SetShown(fx, false);
}

}  // namespace kelvo
