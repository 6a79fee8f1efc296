#include "game/battle_ui/UIFlyCurrencyImprove.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Routine/Awaitables.h"
#include "game/menus/MenuSound.h"

BOLTMERE_REGISTER_COMPONENT(UIFlyCurrencyImprove, "UIFlyCurrencyImprove")

void UIFlyCurrencyImprove::OnEnable() {
  if (engine::Image* icon = flyIcon.Get()) icon->GetGameObject()->SetActive(false);
}

void UIFlyCurrencyImprove::OnDisable() { StopCor(); }

void UIFlyCurrencyImprove::FlyCurrency(glm::vec3 to, engine::Action<> callback) {
  if (isPlaying()) return;
  to_ = to;
  const std::int32_t low = std::max(1, minNum);
  const std::int32_t count = engine::Random::Range(low, std::max(low, maxNum) + 1);
  callback_ = std::move(callback);
  cor = StartCoroutine(Burst(timeToBoom + timeToWait * static_cast<float>(count) + timeToFly));
}

engine::Routine UIFlyCurrencyImprove::Burst(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  cor = {};
  menusound::PlayEffect("SE_GETCURRENCY");
  engine::Action<> done = std::move(callback_);
  callback_ = nullptr;
  if (done) done();
}

void UIFlyCurrencyImprove::StopCor() {
  if (cor) StopCoroutine(cor);
  cor = {};
  callback_ = nullptr;
}
