// STAND-IN until the target hit code lands: the sparkle the shot camera asks of a target
// that stopped the arrow.
#include "engine/Core/Time.h"
#include "engine/Routine/Awaitables.h"
#include "game/shooting/BattleRig.h"
#include "game/targets/TargetObject.h"

void TargetObject::sparkleOnCollision(ArrowObject* arrow, std::int32_t) {
  if (!isRealTarget || !arrow) return;
  engine::Transform* parent = arrow->GetTransform()->GetParent();
  if (engine::Transform* s = parent ? parent->Find("Spark") : nullptr) arrow->StartCoroutine(spark(s));
}

engine::Routine TargetObject::spark(engine::Ref<engine::Transform> sparkTrans) {
  constexpr float kBlink = 0.1f, kTotal = 1.3f;
  const float start = engine::Time::GetTime();
  if (engine::Transform* t = sparkTrans.Get()) t->GetGameObject()->SetActive(true);
  while (engine::Time::GetTime() - start < kTotal) {
    co_await engine::WaitForSeconds{kBlink};
    if (engine::Transform* t = sparkTrans.Get()) t->GetGameObject()->SetActive(false);
    co_await engine::WaitForSeconds{kBlink};
    if (engine::Transform* t = sparkTrans.Get()) t->GetGameObject()->SetActive(true);
  }
}
