/*
 * Spawns short-lived HUD effects at world points of the battle. Logos and orbs are copied from
 * templates, play their clip here at a projected position, and then go to CrownAccessInfo, which
 * flies them on; currency and combo words are given the canvas size and camera and then told to
 * play. Steps that run after a wait hold references and look them up again, since the widget or
 * the copy may be gone by then. The canvas size is read at Start and again on demand while it is
 * still zero.
 */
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
#include "engine/Core/Log.h"
#include "engine/Tween/Tween.h"
#include "game/core/kelvo/ObjectPool.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerInfo.h"
#include "game/shooting/BattleWidgets.h"
#include "game/shooting/ComboItem.h"
#include "game/shooting/TextItem.h"
#include "game/targets/TargetObject.h"
#include "game/shooting/CrownAccessInfo.h"
#include "game/shooting/HudLookups.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(FightFloatingWordContrl, "FightFloatingWordContrl")

namespace {
constexpr const char* TEXT_ITEM = "TextItem";
constexpr const char* ENERGON_ANI = "EnergonAni";
constexpr float FOLLOW_TICKS = 50.0f;  // the follow tween's value only ticks the placement
constexpr glm::vec3 ABOVE_HIT{0.0f, 1.0f, 0.0f};
}  // namespace

void FightFloatingWordContrl::Start() { ReadCanvas(); }

// Leaves the size unset when the view or canvas isn't there yet; the Floating methods retry while
// width and height are both 0. A camera already set is kept.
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
  // Angles are treated as wrapping at 360, so values above the limit become negative: pitch 349
  // becomes -11. Pitch and yaw then scale the offset, which grows with distance beyond 30. Pitch
  // 349, yaw 7.5 and distance 60 shift x by 7.5 / 15 * 9 * 2 = 9 and y by 13 * 11 / 22 * 2 = 13.
  float p = shooterEuler.x;
  if (p > 22.0f) p -= 360.0f;
  float a = shooterEuler.y;
  if (a > 15.0f) a -= 360.0f;
  const float k = std::max(distance, 30.0f) / 30.0f;
  // Negative pitch raises the logo, by 13 at -22; positive pitch lowers it, by 5 at 15. The two
  // slopes meet at 0.
  const float d = p <= 0.0f ? 13.0f * std::fabs(p) / 22.0f : -5.0f * p / 15.0f;
  return {hit.x + a / 15.0f * 9.0f * k, hit.y + d * k, hit.z};
}

glm::vec3 FightFloatingWordContrl::Project(glm::vec3 world) const {
  const engine::Camera* camera = uiCamera.Get();
  // Without a camera the viewport centre stands in, which gives local position 0, 0. With width
  // 1280, a viewport x of 0.75 gives 320.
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
  // Hidden until it is parented and placed, so it is not drawn at the template's position.
  logo->SetActive(false);
  logo->GetTransform()->SetParent(GetTransform(), false);

  // Without a shooter both stay zero, so the distance below is measured from the world origin.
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
  // The crown widget or the logo may have been destroyed during the wait, so both are checked
  // before the flight starts.
  CrownAccessInfo* hud = crown.Get();
  if (!hud || !logo) co_return;
  ShootView* v = view.Get();
  PlayerInfo* player = v && v->mMediator ? v->mMediator->CurPlayer() : nullptr;
  hud->PlayFlyTargetLogoAni(v, player, logo.Get());
}

void FightFloatingWordContrl::FloatingWords(const Currency& currency, TargetObject* target) {
  engine::GameObject* go = kelvo::ObjectPool::GetInstance().GetObj(currency.type, TEXT_ITEM);
  if (!go) return;
  TextItem* item = go->GetComponent<TextItem>();
  if (!item) {
    engine::Log::Error("FightFloatingWordContrl: \"TextItem\" has no TextItem component; no word shown");
    // Destroyed rather than given back, so the pool doesn't hand out this unusable object again.
    engine::Object::Destroy(go);
    return;
  }
  if (width == 0.0f && height == 0.0f) ReadCanvas();
  go->SetActive(false);
  go->GetTransform()->SetParent(GetTransform(), false);
  item->width = width;
  item->Height = height;
  item->mCamera = uiCamera;
  item->SetItemInfo(currency);
  if (target) {
    if (engine::Transform* root = target->m_transArrowRoot.Get())
      item->hitPos = root->GetPosition();
    else
      item->hitPos = target->getWorldPos();
  }
  item->PalyFloatAni();
}

void FightFloatingWordContrl::FloatingWordsWithCombo(glm::vec3 hit) {
  ComboItem* item = nullptr;
  // Takes from the front and drops entries whose tip is gone: with a dead entry, then A and B, it
  // picks A and leaves B in the list.
  while (!item && !comboItemList.empty()) {
    item = comboItemList.front().Get();
    comboItemList.erase(comboItemList.begin());
  }
  if (!item) {
    engine::GameObject* comboTemplate = combo.Get();
    if (!comboTemplate) return;
    if (width == 0.0f && height == 0.0f) ReadCanvas();
    engine::GameObject* go = engine::Instantiate(comboTemplate);
    go->SetActive(false);
    go->GetTransform()->SetParent(GetTransform(), false);
    item = go->GetComponent<ComboItem>();
    if (!item) {
      engine::Log::Error("FightFloatingWordContrl: the combo template has no ComboItem component");
      engine::Object::Destroy(go);
      return;
    }
    item->mCamera = uiCamera;
    item->width = width;
    item->Height = height;
    item->floatContrl = this;
  }
  item->PalyFloatAni(hit);
}

void FightFloatingWordContrl::FloatingEnergon(ShootView* shootView, glm::vec3 hit) {
  if (!shootView || !shootView->scoreView) return;
  CrownAccessInfo* crown = shootView->scoreView->crownAccessInfo.Get();
  PlayerInfo* player = shootView->mMediator ? shootView->mMediator->CurPlayer() : nullptr;
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* row = tables ? tables->GetLevelByID(shootView->proChallengData.ID) : nullptr;
  engine::GameObject* orbTemplate = energon.Get();
  if (!crown || !player || !row || !orbTemplate) return;
  // With crownPower 3 and combo 2, an orb is made at count 1 but not at count 2; combo 4 makes
  // none. The count rises only when an orb lands.
  if (player->combo > row->crownPower || crown->energyCount >= player->combo) return;
  if (width == 0.0f && height == 0.0f) ReadCanvas();
  engine::GameObject* orb = engine::Instantiate(orbTemplate);
  orb->GetTransform()->SetParent(GetTransform(), false);
  const glm::vec3 point = hit + ABOVE_HIT;
  orb->GetTransform()->SetLocalPosition(Project(point));
  orb->SetActive(true);
  const float seconds = hud::PlayClip(orb->GetComponent<engine::Animation>(), ENERGON_ANI);
  engine::Ref<FightFloatingWordContrl> self(this);
  engine::Ref<engine::GameObject> orbRef(orb);
  // Projects the fixed world point again on each tick, so the orb stays over it as the camera
  // moves; the tween's own value is ignored.
  auto follow = [self, orbRef, point](float) {
    FightFloatingWordContrl* words = self.Get();
    engine::GameObject* go = orbRef.Get();
    if (words && go) go->GetTransform()->SetLocalPosition(words->Project(point));
  };
  auto tween = engine::Tween::Float(0.0f, FOLLOW_TICKS, seconds, follow);
  tween->SetTarget(orb);
  engine::Ref<CrownAccessInfo> crownRef(crown);
  tween->OnComplete([self, orbRef, crownRef] {
    if (FightFloatingWordContrl* words = self.Get()) words->FlyEnergon(orbRef, crownRef);
  });
}

void FightFloatingWordContrl::FlyEnergon(engine::Ref<engine::GameObject> orb, engine::Ref<CrownAccessInfo> crown) {
  CrownAccessInfo* hud = crown.Get();
  if (!hud || !orb) return;
  // The player may be null here; the crown widget's flight passes it on but does not use it.
  ShootView* v = view.Get();
  hud->PlayFlyAnimation(v, v && v->mMediator ? v->mMediator->CurPlayer() : nullptr, orb.Get());
}

glm::vec3 FightFloatingWordContrl::GetInspectorRotationValueMethod(const engine::Transform* transform) {
  return transform ? transform->GetLocalEulerAngles() : glm::vec3(0.0f);
}
