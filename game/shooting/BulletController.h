#pragma once
// What makes a gun shot look like a bullet: the effect object fixed to the projectile's model,
// with the common rifle trail and per-weapon tail and impact effects (each effect object named
// by the weapon id it serves). Lives on the bullet template "Prefabs/Bullet1_3"; one copy per
// projectile, placed by ArcheryAdapter, driven by the battle's shot events.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"

class ShootData;

namespace kelvo {

class BulletController : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("commonFlyingEffect", commonFlyingEffect);
    v("specTailingEffects", specTailingEffects);
    v("specHitEffects", specHitEffects);
  }

  // Indexes the effect lists by their objects' names read as whole numbers; a name that is
  // not a number, or a repeated one, is logged and left out.
  void Awake() override;

  void OnFire(std::shared_ptr<ShootData> data);
  void OnMiss();
  void OnDone();
  void OnReuse();
  void ShowSpecHitEffect(const ShootData& data);
  void HideSpecEffects();

  engine::Ref<engine::GameObject> commonFlyingEffect;
  std::vector<engine::Ref<engine::GameObject>> specTailingEffects;
  std::map<std::int32_t, engine::Ref<engine::GameObject>> specTailingEffectDic;
  std::vector<engine::Ref<engine::GameObject>> specHitEffects;
  std::map<std::int32_t, engine::Ref<engine::GameObject>> specHitEffectDic;
  std::shared_ptr<ShootData> currShootData;

 private:
  void ShowBullet();
  engine::GameObject* TailOf(std::int32_t weaponId) const;
  engine::Coroutine showBulletCall;
};

}  // namespace kelvo
