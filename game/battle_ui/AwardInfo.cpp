/*
 * Shows the award stored for a level and flies a ball carrying it to its place in the battle HUD.
 * CheckCurrAward looks the award up and picks one of three displays, by time limit first and then
 * by weapon. That display sets the icon and text and calls PlayAni, whose last tween ends in
 * Arrive. Arrive applies the value through the ShootView, or swaps the crosshair sprites for a
 * shotgun, and then empties the shared award map so the award is spent.
 */
#include "game/battle_ui/AwardInfo.h"

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Tween/Tween.h"
#include "game/core/Startup/Global.h"
#include "game/data/DataManager.h"
#include "game/loading/MenuSound.h"
#include "game/shooting/CrosshairObject.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(AwardInfo, "AwardInfo")

namespace {

constexpr std::int32_t RIFLE = static_cast<std::int32_t>(Global::WeaponType::Riflt);
constexpr std::int32_t SHOTGUN = static_cast<std::int32_t>(Global::WeaponType::Shotgun);

bool IsTimeLevel(const kelvo::ChallengeDataDefine& c) {
  return c.ConstraintType == static_cast<std::int32_t>(Global::Enum_ConstraintType::Time);
}

void ClearAwards() {
  if (std::map<int, int>* awards = Global::awardDic()) awards->clear();
}

}  // namespace

void AwardInfo::CheckCurrAward(const kelvo::ChallengeDataDefine& challenge) {
  std::map<int, int>* awards = Global::awardDic();
  auto it = awards ? awards->find(challenge.ID) : std::map<int, int>::iterator{};
  // Without a stored award for this level, or on a second call, the whole map is emptied and
  // nothing is shown. The null test comes first, so the default iterator is never compared.
  if (!awards || it == awards->end() || isEnter) {
    ClearAwards();
    return;
  }
  crosshairObj = engine::GameObject::FindObjectOfType<CrosshairObject>();
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  const kelvo::LevelDefine* level = tables ? tables->GetLevelByID(challenge.ID) : nullptr;
  // An unknown level gives -1, which matches neither weapon.
  type = level ? level->fittedWeapon : -1;
  if (engine::GameObject* m = mark.Get()) m->SetActive(true);
  const std::int32_t value = it->second;
  // The time limit wins over the weapon: a timed shotgun level gives seconds, not spread. Arrive
  // tests in the same order, so the display and the effect agree.
  if (IsTimeLevel(challenge))
    OnRewardTime(value, challenge);
  else if (type == SHOTGUN)
    OnRewardAttackRange(value, challenge);
  else if (type == RIFLE)
    OnRewardTheBullets(value, challenge);
  isEnter = true;
}

void AwardInfo::ShowAward(engine::Sprite* icon, const std::string& text) {
  if (engine::Image* logo = awardLogo.Get()) {
    logo->sprite = icon;
    logo->SetNativeSize();
  }
  if (engine::Text* info = awardInfo.Get()) info->SetText(text);
}

void AwardInfo::OnRewardTime(std::int32_t value, const kelvo::ChallengeDataDefine& challenge) {
  ShowAward(awardTime.Get(), std::string("+").append(std::to_string(value)).append("s"));
  engine::Transform* to = countDownPos.Get();
  PlayAni(value, TIME_FLY, to ? to->GetPosition() : GetTransform()->GetPosition(), challenge);
}

void AwardInfo::OnRewardTheBullets(std::int32_t value, const kelvo::ChallengeDataDefine& challenge) {
  ShowAward(awardBullet.Get(), std::string("+").append(std::to_string(value)));
  ShootView* view = shootView.Get();
  engine::Text* count = view ? view->bulletCount.Get() : nullptr;
  PlayAni(value, BULLET_FLY, count ? count->GetTransform()->GetPosition() : GetTransform()->GetPosition(), challenge);
}

void AwardInfo::OnRewardAttackRange(std::int32_t value, const kelvo::ChallengeDataDefine& challenge) {
  ShowAward(awardRanage.Get(), std::string("+").append(std::to_string(value)).append("%"));
  CrosshairObject* crosshair = crosshairObj.Get();
  if (!crosshair) return;  // nothing to fly to
  // The camera is looked up once and kept. The crosshair stands in the world while the ball flies
  // on the HUD, so its position is projected to the screen first.
  if (!eyeCamera)
    if (engine::GameObject* eye = engine::GameObject::Find("ManEyeCamera")) eyeCamera = eye->GetComponent<engine::Camera>();
  engine::Camera* camera = eyeCamera.Get();
  const glm::vec3 at = crosshair->GetTransform()->GetPosition();
  PlayAni(value, SPREAD_FLY, camera ? camera->WorldToScreenPoint(at) : at, challenge);
}

void AwardInfo::PlayAni(std::int32_t value, float flyTime, glm::vec3 target,
                        const kelvo::ChallengeDataDefine& challenge) {
  engine::GameObject* ball = goBall.Get();
  // Without a ball there is no flight, and the award is applied at once.
  if (!ball) {
    Arrive(value, challenge);
    return;
  }
  engine::Transform* t = ball->GetTransform();
  const glm::vec3 full = t->GetLocalScale();
  t->SetLocalScale(glm::vec3(0.0f));
  // The ball starts at zero scale and is full size 0.5 s in (0.3 s delay plus 0.2 s growth). The
  // flight starts at 1.1 s, so a time award with its 0.5 s flight arrives at about 1.6 s.
  auto grow = engine::Tween::Scale(t, full, 0.2f);
  grow->SetEase(engine::Ease::Linear)->SetDelay(0.3f);
  auto settle = [t, full] {
    menusound::PlayEffect("SE_BINGOBOARD");
    engine::Tween::Scale(t, full, 0.1f);
  };
  grow->OnComplete(engine::Action<>(this, std::move(settle)));
  const glm::vec3 end = type == RIFLE ? glm::vec3(0.0f) : full * 0.5f;
  // The row is copied because the callbacks run long after this call has returned, when the
  // caller's reference may no longer be valid.
  const kelvo::ChallengeDataDefine row = challenge;
  auto fly = [this, t, target, flyTime, end, value, row] {
    engine::Tween::Scale(t, end, 1.0f);
    auto arrive = [this, value, row] { Arrive(value, row); };
    engine::Tween::Move(t, target, flyTime)->OnComplete(engine::Action<>(this, std::move(arrive)));
  };
  engine::Tween::DelayedCall(0.3f + 0.8f, engine::Action<>(this, std::move(fly)));
}

void AwardInfo::Arrive(std::int32_t value, const kelvo::ChallengeDataDefine& challenge) {
  if (engine::GameObject* m = mark.Get()) m->SetActive(false);
  ShootView* view = shootView.Get();
  if (IsTimeLevel(challenge)) {
    if (view) view->OnRewardTime(value);
  } else if (type == RIFLE) {
    if (view) view->OnRewardBulltes(value);
  } else if (type == SHOTGUN) {
    if (engine::Text* info = awardInfo.Get()) engine::Tween::Fade(info, 0.0f, 0.5f);
    if (engine::Image* logo = awardLogo.Get()) engine::Tween::Fade(logo, 0.0f, 0.5f);
    ReplaceCrossHair();
  } else {
    engine::Log::Error("current type weapon has not set reward>>>>>>>>>>>>>");
  }
  menusound::PlayEffect("SE_RESULT_TROPHY");
  // Cleared last, after the value has been handed over.
  ClearAwards();
}

void AwardInfo::ReplaceCrossHair() {
  CrosshairObject* crosshair = crosshairObj.Get();
  if (!crosshair) return;
  // Parts whose object name contains "Ring" take the circle sprite and the rest take the point
  // sprite.
  for (const auto& r : crosshair->list)
    if (engine::SpriteRenderer* renderer = r.Get())
      renderer->sprite = renderer->GetGameObject()->GetName().find("Ring") != std::string::npos ? crosshairCircle
                                                                                                 : crosshairPoint;
}
