#include "game/shooting/FightFloatingWordContrl.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Core/Awaitables.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "game/shooting/BattleWidgets.h"
#include "game/shooting/CrownAccessInfo.h"
#include "game/shooting/HudLookups.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(FightFloatingWordContrl, "FightFloatingWordContrl")

void FightFloatingWordContrl::Start() { ReadCanvas(); }

void FightFloatingWordContrl::ReadCanvas() {
  ShootView* v = view.Get();
  engine::Canvas* canvas = v ? v->canvas() : nullptr;
  if (!canvas) return;
  if (const auto* scaler = canvas->GetGameObject()->GetComponent<engine::CanvasScaler>()) {
    width = scaler->referenceResolution.x;
    height = scaler->referenceResolution.y;
  }
  if (!uiCamera) uiCamera = engine::RefCast<engine::Camera>(canvas->worldCamera);
}

glm::vec3 FightFloatingWordContrl::LogoPoint(glm::vec3 hit, glm::vec3 shooterEuler, float distance) {
  float p = shooterEuler.x;
  if (p > 22.0f) p -= 360.0f;
  float a = shooterEuler.y;
  if (a > 15.0f) a -= 360.0f;
  const float k = std::max(distance, 30.0f) / 30.0f;
  const float d = p <= 0.0f ? 13.0f * std::fabs(p) / 22.0f : -5.0f * p / 15.0f;
  return {hit.x + a / 15.0f * 9.0f * k, hit.y + d * k, hit.z};
}

glm::vec3 FightFloatingWordContrl::Project(glm::vec3 world) const {
  const engine::Camera* camera = uiCamera.Get();
  const glm::vec3 v = camera ? camera->WorldToViewportPoint(world) : glm::vec3(0.5f, 0.5f, 0.0f);
  return {(v.x - 0.5f) * width, (v.y - 0.5f) * height, 0.0f};
}

void FightFloatingWordContrl::FloatingTargetLogo(ShootView* shootView, glm::vec3 hit) {
  if (!shootView || !shootView->scoreView) return;
  engine::GameObject* logoTemplate = targetLogo.Get();
  if (!logoTemplate) return;
  engine::Ref<CrownAccessInfo> crown(shootView->scoreView->crownAccessInfo.Get());
  if (width == 0.0f && height == 0.0f) ReadCanvas();
  engine::GameObject* logo = engine::Instantiate(logoTemplate);
  logo->SetActive(false);
  logo->GetTransform()->SetParent(GetTransform(), false);

  glm::vec3 euler(0.0f), from(0.0f);
  if (Shooter* s = shootView->shooter.Get()) {
    euler = s->GetTransform()->GetLocalEulerAngles();
    from = s->GetTransform()->GetPosition();
  }
  const glm::vec3 point = LogoPoint(hit, euler, glm::length(hit - from));
  logo->GetTransform()->SetLocalPosition(Project(point));
  logo->SetActive(true);
  const float seconds = hud::PlayClip(logo->GetComponent<engine::Animation>(), "EnergonAni");
  StartCoroutine(FlyTargetLogo(engine::Ref<engine::GameObject>(logo), crown, point, seconds));
}

engine::Routine FightFloatingWordContrl::FlyTargetLogo(engine::Ref<engine::GameObject> logo,
                                                       engine::Ref<CrownAccessInfo> crown, glm::vec3 point,
                                                       float seconds) {
  if (engine::GameObject* go = logo.Get()) go->GetTransform()->SetLocalPosition(Project(point));
  co_await engine::WaitForSeconds{seconds};
  CrownAccessInfo* hud = crown.Get();
  if (!hud || !logo) co_return;
  ShootView* v = view.Get();
  PlayerInfo* player = v && v->mMediator ? v->mMediator->CurPlayer() : nullptr;
  hud->PlayFlyTargetLogoAni(v, player, logo.Get());
}
