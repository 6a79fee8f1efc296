// LEAST FORM of the shot resolution, until the casts land: the shot goes straight along the
// crosshair's forward, hits nothing, and is handed over at once.
#include <memory>

#include "engine/Routine/Awaitables.h"
#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/shooting/Shooter.h"

engine::Routine Shooter::Fire(glm::vec3 fireStartPos, std::int32_t weaponType,
                              engine::Action<std::shared_ptr<ShootData>> postFire) {
  auto data = std::make_shared<ShootData>();
  engine::Transform* from = m_transScopePos ? m_transScopePos.Get() : GetTransform();
  data->firePos = fireStartPos;
  data->fireDirectDestPos = fireStartPos + from->GetForward() * (weaponType == 2 ? 1000.0f : 500.0f);
  data->weaponType = weaponType;
  if (mCurPlayer) {
    data->round = mCurPlayer->curRound;
    data->weaponId = mCurPlayer->weapon().id;
    mCurPlayer->curShoot(data);
  }
  if (postFire) postFire(data);
  co_return;
}
