/*
 * Flies icons along Catmull-Rom curves whose points are copied from a list of scene transforms.
 * PlayStarAni starts the first flights together. Gold's arrival sends copper on to the star, and
 * copper's arrival starts BulletAni, which schedules itself again until its count reaches zero and
 * then reports back. Each stage is started by the callback of the one before, so a stage that
 * cannot fly must still run its callback or the caller waits forever. The curves must exist before
 * any flight: Start builds them, and PlayStarAni tries again if that has not succeeded.
 */
#include "game/battle_ui/SettleAniCtrl.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "game/shooting/HudLookups.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(SettleAniCtrl, "SettleAniCtrl")

using KT::Data::ShootPhase;

namespace {
constexpr float BULLET_SECONDS = 0.3f;
constexpr float BULLET_GAP = 0.15f;
void ScoreSound() {
  KT::Sound::SoundManager::Instance().Play("SE_SCORE_SHOW", KT::Sound::MuteType::SoundEff, false, 1.0f);
}
}  // namespace

void SettleAniCtrl::Start() { built_ = BuildCurves(); }

bool SettleAniCtrl::BuildCurves() {
  // An empty or vanished marker counts as the origin, so its curve bends through (0, 0, 0) while
  // the others stay right.
  auto at = [this](std::size_t i) {
    engine::Transform* t = i < pos.size() ? pos[i].Get() : nullptr;
    return t ? t->GetPosition() : glm::vec3(0.0f);
  };
  // The highest index read below is 12, hence 13 entries. A short list leaves the curves untouched
  // and built_ false, so the next PlayStarAni tries again.
  if (pos.size() < 13) {
    engine::Log::Error("SettleAniCtrl: " + std::to_string(pos.size()) +
                       " curve positions, 13 needed; no flight");
    return false;
  }
  // Position 9 ends the copper and silver curves and begins the star curve, so copper's second
  // flight continues without a jump. The points are copies, so markers moved later do not shift a
  // built curve.
  ltPathCopper = {at(2), at(3), at(4), at(9)};
  ltPathSliver = {at(5), at(6), at(7), at(9)};
  mainPathStar = {at(9), at(10), at(11), at(12)};
  mainPathBullet = {at(0), at(1), at(7), at(12)};
  return true;
}

glm::vec3 SettleAniCtrl::CurvePoint(const Curve& c, float t) {
  // Catmull-Rom through all four positions, one segment between each pair, ends mirrored.
  t = std::clamp(t, 0.0f, 1.0f);
  // For t = 0.5, scaled is 1.5, which gives segment 1 and u = 0.5, halfway between c[1] and c[2].
  // At t = 1, scaled is 3; the cap at 2 makes u = 1 and lands on c[3] instead of reading past the
  // array.
  const float scaled = t * 3.0f;
  const int seg = std::min(static_cast<int>(scaled), 2);
  const float u = scaled - static_cast<float>(seg);
  const glm::vec3 p1 = c[static_cast<std::size_t>(seg)];
  const glm::vec3 p2 = c[static_cast<std::size_t>(seg + 1)];
  const glm::vec3 p0 = seg > 0 ? c[static_cast<std::size_t>(seg - 1)] : 2.0f * p1 - p2;
  const glm::vec3 p3 = seg < 2 ? c[static_cast<std::size_t>(seg + 2)] : 2.0f * p2 - p1;
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

void SettleAniCtrl::Fly(engine::GameObject* icon, const Curve& curve, float seconds,
                        engine::Action<> arrived) {
  // Without an icon the arrival still runs, at once, so the chain goes on.
  if (!icon) {
    if (arrived) arrived();
    return;
  }
  engine::Ref<engine::Transform> t(icon->GetTransform());
  auto step = [t, curve](float s) {
    engine::Transform* tr = t.Get();
    if (!tr) return;
    const glm::vec3 p = CurvePoint(curve, s);
    // The heading comes from a point slightly further along. At s = 1 that point is p itself, so
    // the difference is zero and the last rotation is kept; atan2(0, 0) would snap the icon to
    // angle 0.
    const glm::vec3 ahead = CurvePoint(curve, std::min(s + 0.01f, 1.0f)) - p;
    tr->SetPosition(p);
    if (ahead.x != 0.0f || ahead.y != 0.0f)
      tr->SetRotation(glm::angleAxis(std::atan2(ahead.y, ahead.x), glm::vec3(0.0f, 0.0f, 1.0f)));
  };
  engine::Tween::Float(0.0f, 1.0f, seconds, step)->SetTarget(icon)->OnComplete(arrived);
}

void SettleAniCtrl::PlayStarAni(const KT::Data::PlayerShootParam& result, std::int32_t count,
                                engine::Action<>, engine::Action<> done) {
  if (!built_) built_ = BuildCurves();
  if (!built_) {
    if (done) done();
    return;
  }
  // Medals add up: silver shows copper too, and gold shows all three. For any other phase the
  // three icons are hidden, but the stages are still started.
  const bool copper = result.phase == ShootPhase::Copper || result.phase == ShootPhase::Silver ||
                      result.phase == ShootPhase::Gold;
  const bool silver = result.phase == ShootPhase::Silver || result.phase == ShootPhase::Gold;
  hud::SetActive(go_Copper.Get(), copper);
  hud::SetActive(go_Sliver.Get(), silver);
  hud::SetActive(go_Gold.Get(), result.phase == ShootPhase::Gold);
  for (engine::GameObject* icon : {go_Copper.Get(), go_Sliver.Get(), go_Gold.Get()})
    if (icon) engine::Tween::Scale(icon->GetTransform(), 1.0f, aniTime);
  Fly(go_Copper.Get(), ltPathCopper, aniTime, nullptr);
  Fly(go_Sliver.Get(), ltPathSliver, aniTime, nullptr);
  // From here copper flies alone and carries count and done through to the bullets.
  auto goldArrived = [this, count, done] {
    hud::SetActive(go_Gold.Get(), false);
    hud::SetActive(go_Sliver.Get(), false);
    ScoreSound();
    Fly(go_Copper.Get(), mainPathStar, aniTime,
        engine::Action<>(this, [this, count, done] { BulletAni(count, done); }));
  };
  engine::GameObject* gold = go_Gold.Get();
  // Gold times the first stage: copper and silver pass no arrival callback, and all three moves
  // last aniTime.
  if (gold) {
    engine::Tween::Move(gold->GetTransform(), ltPathCopper[3], aniTime)
        ->OnComplete(engine::Action<>(this, goldArrived));
  } else {
    goldArrived();
  }
}

// With count 3 the flights start at about 0, 0.15 and 0.30 s, and callback runs at about 0.45 s,
// one gap after the last start. A count of zero or less runs it immediately.
void SettleAniCtrl::BulletAni(std::int32_t count, engine::Action<> callback) {
  if (count <= 0) {
    if (callback) callback();
    return;
  }
  if (engine::GameObject* b = bullet.Get()) {
    b->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    Fly(b, mainPathBullet, BULLET_SECONDS, nullptr);
  }
  ScoreSound();
  engine::Tween::DelayedCall(
      BULLET_GAP, engine::Action<>(this, [this, count, callback] { BulletAni(count - 1, callback); }));
}
