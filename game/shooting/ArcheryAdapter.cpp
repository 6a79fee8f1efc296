/*
 * Connects battle and shot messages to the one bullet effect held in currBullet. Entering or
 * resetting a battle starts a coroutine that loads the template, waits for the bow's projectile
 * node and leaves a hidden copy there. The shot messages are then forwarded to that copy, and are
 * dropped while the reference is empty.
 */
#include "game/shooting/ArcheryAdapter.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/ResourceRequest.h"
#include "engine/Resources/Resources.h"
#include "engine/Core/Awaitables.h"
#include "game/core/Messenger.h"
#include "game/data/ShootData.h"
#include "game/shooting/AimController.h"
#include "game/shooting/BulletController.h"

BOLTMERE_REGISTER_COMPONENT(ArcheryAdapter, "ArcheryAdapter")

void ArcheryAdapter::Start() {
  engine::Object::DontDestroyOnLoad(GetGameObject());
  Messenger::MarkAsPermanent<Events::BattleEnter>();
  Messenger::AddListener<Events::BattleEnter>({this, &ArcheryAdapter::OnBattleEnter});
  Messenger::MarkAsPermanent<Events::BattleReset>();
  Messenger::AddListener<Events::BattleReset>({this, &ArcheryAdapter::OnBattleReset});
  Messenger::MarkAsPermanent<Events::ShootMiss>();
  Messenger::AddListener<Events::ShootMiss>({this, &ArcheryAdapter::OnShootMiss});
  Messenger::MarkAsPermanent<Events::ShootDone>();
  Messenger::AddListener<Events::ShootDone>({this, &ArcheryAdapter::OnShootDone});
  Messenger::MarkAsPermanent<Events::ShootGo>();
  Messenger::AddListener<Events::ShootGo>({this, &ArcheryAdapter::OnShootGo});
  Messenger::MarkAsPermanent<Events::ReuseBullet>();
  Messenger::AddListener<Events::ReuseBullet>({this, &ArcheryAdapter::OnBulletReuse});
}

// The status and the flag are fillers, since OnBattleReset reads neither of them.
void ArcheryAdapter::OnBattleEnter(AimController* aimCtrl) { OnBattleReset(aimCtrl, Shooter::Shoot_Status::Disable, false); }

void ArcheryAdapter::OnBattleReset(AimController* aimCtrl, Shooter::Shoot_Status, bool) {
  // One placement at a time: a reset while the last one still waits replaces it.
  if (loadBulletCor.IsRunning()) StopCoroutine(loadBulletCor);
  // Cleared before the checks below, so that an early return leaves no handle to the stopped
  // coroutine.
  loadBulletCor = {};
  engine::Transform* human = aimCtrl ? aimCtrl->m_aimTrans.Get() : nullptr;
  if (!human) {
    engine::Log::Warning("ArcheryAdapter: no aim transform to place the bullet under");
    return;
  }
  loadBulletCor = StartCoroutine(LoadBullet(engine::Ref<engine::Transform>(human)));
}

void ArcheryAdapter::OnShootMiss(float) {
  if (kelvo::BulletController* b = currBullet.Get()) b->OnMiss();
}

void ArcheryAdapter::OnShootDone(float, bool) {
  if (kelvo::BulletController* b = currBullet.Get()) b->OnDone();
}

// The shot data is handed over only when a bullet exists; otherwise this share of it is released
// on return.
void ArcheryAdapter::OnShootGo(std::shared_ptr<ShootData> data) {
  if (kelvo::BulletController* b = currBullet.Get()) b->OnFire(std::move(data));
}

void ArcheryAdapter::OnBulletReuse() {
  if (kelvo::BulletController* b = currBullet.Get()) b->OnReuse();
}

// Waits in two stages, first for the template and then for the projectile node. It takes a Ref
// because the rig can be destroyed between two frames, which a raw pointer would not show.
engine::Routine ArcheryAdapter::LoadBullet(engine::Ref<engine::Transform> humanTf) {
  const std::string path = std::string("Prefabs/") + BULLET_NAME;
  std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync<engine::GameObject>(path);
  while (!request->IsDone()) co_await engine::NextFrame{};
  engine::Ref<engine::GameObject> tmpl = request->GetAsset<engine::GameObject>();
  if (!tmpl) {
    engine::Log::Error("ArcheryAdapter: no bullet template at " + path);
    co_return;
  }
  engine::Transform* node = nullptr;
  for (;;) {
    // Resolved again on each pass, because the result from before the last wait may no longer be
    // valid.
    engine::Transform* human = humanTf.Get();
    if (!human) co_return;  // the rig went away while the projectile was awaited
    node = human->Find(BULLET_NODE_PATH);
    if (node) break;
    co_await engine::NextFrame{};
  }
  // A copy left by an earlier placement is kept, so repeated resets do not stack bullets on one
  // projectile. The new copy must be renamed, as this lookup goes by the exact name "Bullet".
  if (!node->Find("Bullet")) {
    engine::GameObject* copy = engine::Instantiate(tmpl.Get(), node);
    copy->SetName("Bullet");
    currBullet = copy->GetComponent<kelvo::BulletController>();
  }
  // Outside the branch above on purpose: a bullet kept from the previous shot has to be hidden as
  // well.
  if (kelvo::BulletController* b = currBullet.Get()) b->GetGameObject()->SetActive(false);
}
