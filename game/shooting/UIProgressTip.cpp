/*
 * Builds a ring of image points from one template and drives it by a share of elapsed time.
 * OnPrepareShoot and OnCancelPrepare ask Open first, then hand over to Begin and RunBack; Update
 * advances the share while startTiming is set, and a short tween takes it back to zero on a
 * cancel. Both ways paint through PlayRotateAni and end in OnReset, which hides the ring and
 * clears the timing. A point's colour is the only record of whether it is lit.
 */
#include "game/shooting/UIProgressTip.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Math.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Core/Time.h"
#include "engine/Tween/Tween.h"
#include "game/shooting/ShootingHooks.h"
#include "game/data/DataCore.h"
#include "game/data/PlayerProxy.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(UIProgressTip, "UIProgressTip")

namespace {
constexpr float DEGREES_PER_POINT = 30.0f;
constexpr float CANCEL_SECONDS = 0.1f;
constexpr std::int32_t GUIDED_PASSED_LEVELS = 4;
constexpr engine::Color LIT = engine::Color::White();
constexpr engine::Color DARK{1.0f, 1.0f, 1.0f, 0.0f};

// Alpha tells the two states apart, as LIT and DARK share the same red; a half-transparent point
// counts as dark.
bool IsLit(const engine::Image* image) { return image->color.a >= 1.0f && image->color.r >= 1.0f; }
}  // namespace

void UIProgressTip::OnInIt() {
  if (KT::Data::PlayerProxy* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>())
    maxValue = proxy->GetMaxlevel();
  pointList.clear();
  engine::GameObject* first = goPoint.Get();
  if (!first) return;
  pointList.emplace_back(first->GetComponent<engine::Image>());
  engine::Transform* parent = parentTrans ? parentTrans.Get() : first->GetTransform()->GetParent();
  for (std::int32_t k = 1; k < maxCount; ++k) {
    engine::GameObject* copy = engine::Instantiate(first, parent, false);
    // The template is point 0 and copy k is turned by -30 x k degrees, so copy 3 stands at -90;
    // the list order is the order of lighting.
    copy->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, -DEGREES_PER_POINT * static_cast<float>(k)});
    pointList.emplace_back(copy->GetComponent<engine::Image>());
  }
}

bool UIProgressTip::Open() const {
  const ShootView* v = view.Get();
  if (!v) return false;
  const PlayerInfo* player = v->mMediator ? v->mMediator->CurPlayer() : nullptr;
  const std::int32_t level = player ? player->choosenFieldID : 0;
  const ShootingHooks* hooks = FindHooks<ShootingHooks>();
  const bool shown = hooks && hooks->showPrepareProgress && hooks->showPrepareProgress(level);
  return shown && maxValue < GUIDED_PASSED_LEVELS;
}

void UIProgressTip::OnPrepareShoot(float seconds) {
  if (Open()) Begin(seconds);
}

void UIProgressTip::Begin(float seconds) {
  startTiming = true;
  length = seconds;
  ShowRing(true);
}

void UIProgressTip::Update() {
  if (!startTiming) return;
  timer += engine::Time::GetDeltaTime();
  // A length of zero or less counts as finished, so such a run ends on its first Update.
  progress = length > 0.0f ? timer / length : 1.0f;
  PlayRotateAni(progress, false);
  if (progress >= 1.0f) OnReset();
}

std::int32_t UIProgressTip::LitCount(float seconds, float p, std::int32_t maxCount) {
  if (p <= 0.0f) return 0;
  if (seconds <= 0.0f) return maxCount;
  // For a 1 s preparation at p = 0.3 this is 360 x 0.3 / 30 = 3.6, rounded up to 4 points.
  const float n = std::ceil(360.0f / seconds * p / DEGREES_PER_POINT);
  return static_cast<std::int32_t>(std::clamp(n, 0.0f, static_cast<float>(maxCount)));
}

void UIProgressTip::PlayRotateAni(float p, bool isCancel) {
  if (static_cast<std::int32_t>(pointList.size()) < maxCount) return;
  const std::int32_t n = LitCount(length, p, maxCount);
  for (std::int32_t i = 0; i < maxCount; ++i) {
    engine::Image* point = pointList[static_cast<std::size_t>(i)].Get();
    if (!point) continue;
    const bool lit = IsLit(point);
    // Running forward only lights and cancelling only darkens: with n = 4 a cancel clears points 4
    // to 11 and leaves 0 to 3.
    if (!isCancel && !lit && i < n) point->color = LIT;
    if (isCancel && lit && i >= n) point->color = DARK;
  }
}

void UIProgressTip::OnCancelPrepare() {
  if (Open()) RunBack();
}

void UIProgressTip::RunBack() {
  // Stopped first, or Update would go on lighting points against the tween. length stays set,
  // since LitCount needs it until OnReset.
  startTiming = false;
  if (cancelTween_) cancelTween_->Kill();
  engine::Ref<UIProgressTip> self(this);
  cancelTween_ = engine::Tween::Float(progress, 0.0f, CANCEL_SECONDS, [self](float value) {
    if (UIProgressTip* tip = self.Get()) tip->PlayRotateAni(value, true);
  });
  cancelTween_->SetTarget(this);
  cancelTween_->OnComplete(engine::Action<>(this, &UIProgressTip::OnReset));
}

void UIProgressTip::OnReset() {
  startTiming = false;
  ShowRing(false);
  progress = length = timer = 0.0f;
  for (auto& ref : pointList)
    if (engine::Image* point = ref.Get(); point && IsLit(point)) point->color = DARK;
}

std::int32_t UIProgressTip::LitPoints() const {
  std::int32_t lit = 0;
  for (const auto& ref : pointList)
    if (const engine::Image* point = ref.Get(); point && IsLit(point)) ++lit;
  return lit;
}

void UIProgressTip::OnDestroy() {
  // The tween's completion calls OnReset on this object, so it must not outlive it.
  if (cancelTween_) cancelTween_->Kill();
}

void UIProgressTip::ShowRing(bool show) {
  engine::Transform* ring = parentTrans.Get();
  if (ring && ring->GetGameObject()->GetActiveSelf() != show) ring->GetGameObject()->SetActive(show);
}
