/*
 * Shows a wind as two numbers and a turned arrow, and moves the panel between windInitPos and its
 * resting anchor. Both show methods go through Prepare, which sets position, numbers and arrow,
 * and then StartShow; from there the pop-up runs ShowRoutine, FadeIn, FadeOut and Move2Up in turn,
 * each step starting the next. mState leaves None while a show or DisableWind runs and holds back
 * new ones, except that showWindUI starts over a running show. OnDestroy kills the tweens held in
 * ltd and ltdRemoveWind.
 */
#include "game/shooting/UIWind_Indicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"

BOLTMERE_REGISTER_COMPONENT(UIWind_Indicator, "UIWind_Indicator")

namespace {
constexpr float SHOW_MIN_LENGTH = 0.01f;
constexpr double MIN_SHOWN_STRENGTH = 0.1;
constexpr float REST_SCALE = 0.5f;
constexpr float REST_POP_SCALE = 0.556f;

std::string OneDecimal(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  return buf;
}
}  // namespace

void UIWind_Indicator::OnInit() { GetGameObject()->SetActive(false); }

double UIWind_Indicator::GetWindNum(glm::vec3 v) {
  // The length is taken in single precision, then rounded in double to 2 places with ties to
  // even (the default rounding mode of nearbyint).
  const double length = static_cast<double>(glm::length(v));
  // A length of 1.234 becomes 1.23; a result below 0.1, as from 0.04, is then raised to 0.1.
  const double rounded = std::nearbyint(length * 100.0) / 100.0;
  return std::max(rounded, MIN_SHOWN_STRENGTH);
}

float UIWind_Indicator::IndicatorAngle(glm::vec3 buffed) {
  // Needs a vector of non-zero length; Prepare's length test sees to that for the arrow.
  const glm::vec3 n = glm::normalize(buffed);
  const float angle = std::acos(std::clamp(glm::dot(n, engine::math::UP), -1.0f, 1.0f)) * rad;
  // The sign of the cross product's z tells right from left, since acos alone gives 90 for both: a
  // wind to the right gives -90 - 180 = -270, one to the left 90 - 180 = -90, and one straight
  // down -360, the arrow unturned.
  return glm::cross(n, engine::math::UP).z >= 0.0f ? -angle - 180.0f : angle - 180.0f;
}

bool UIWind_Indicator::Prepare(glm::vec3 windVec, glm::vec3 windVecWithBuff) {
  if (glm::length(windVecWithBuff) <= SHOW_MIN_LENGTH) return false;
  GetGameObject()->SetActive(true);
  ResetUI();
  SetWindNum(windVec, windVecWithBuff);
  SetIndicator(windVecWithBuff);
  return true;
}

void UIWind_Indicator::showWindUI(glm::vec3 windVec, glm::vec3 windVecWithBuff) {
  // A new wind during a running show pops up over it; the older tweens run out on their own.
  if (Prepare(windVec, windVecWithBuff)) StartShow();
}

void UIWind_Indicator::showRemoveWindUI(glm::vec3 windVec, glm::vec3 windVecWithBuff) {
  // Prepare comes first in the test because its updates must happen whatever mState is.
  if (Prepare(windVec, windVecWithBuff) && mState == UIState::None) StartShow();
}

// A wind rolled while the HUD is hidden (the first round's, behind the menu) skips its pop-up:
// the indicator waits at its resting place, as the pop-up would leave it.
void UIWind_Indicator::StartShow() {
  // Prepare has already activated this object, so a false here means that a parent is hidden.
  if (GetGameObject()->GetActiveInHierarchy()) {
    StartCoroutine(ShowRoutine());
    return;
  }
  engine::Transform* self = GetTransform();
  self->SetPosition(Pos(anchor));
  self->SetLocalScale(glm::vec3(REST_SCALE));
  if (engine::Image* arrow = img_Indicator.Get()) {
    engine::Transform* at = arrow->GetTransform();
    at->SetPosition(Pos(anchorInd));
  }
  mState = UIState::None;
}

void UIWind_Indicator::ResetUI() {
  engine::Transform* t = GetTransform();
  t->SetPosition(Pos(windInitPos));
  t->SetLocalScale(glm::vec3(1.0f));
}

void UIWind_Indicator::SetWindNum(glm::vec3 windVec, glm::vec3 windVecWithBuff) {
  const double a = GetWindNum(windVecWithBuff);
  const double b = GetWindNum(windVec);
  SetText(txt_WindNum.Get(), OneDecimal(a));
  // Taken from the rounded values: 2.00 before buffs and 1.50 after them show "1.5" and "0.5".
  SetText(windChange.Get(), OneDecimal(b - a));
}

void UIWind_Indicator::SetIndicator(glm::vec3 buffed) {
  engine::Image* arrow = img_Indicator.Get();
  if (!arrow) return;
  engine::Transform* t = arrow->GetTransform();
  const glm::vec3 e = t->GetLocalEulerAngles();
  t->SetLocalEulerAngles({e.x, e.y, IndicatorAngle(buffed)});
}

engine::Routine UIWind_Indicator::ShowRoutine() {
  mState = UIState::ChangeWind;
  co_await engine::NextFrame{};
  FadeIn();
}

void UIWind_Indicator::FadeIn() {
  engine::Transform* self = GetTransform();
  self->SetLocalScale(glm::vec3(0.2f));
  engine::SequenceHandle seq = engine::Tween::NewSequence();
  seq->SetTarget(this);
  seq->Append(engine::Tween::Scale(self, 1.1f, 0.2f));
  seq->Append(engine::Tween::Scale(self, 1.0f, 0.1f));
  if (engine::Image* arrow = img_Indicator.Get()) {
    // The arrow moves in its parent's space: the indicator grows under it meanwhile.
    engine::Transform* at = arrow->GetTransform();
    const glm::vec3 goal = Pos(anchorInd);
    // Placed at once, before the growth has run: with forward along z and up along y, the arrow
    // starts 0.5 above its goal and 0.5 back along z.
    at->SetPosition(goal - 0.5f * (at->GetForward() - at->GetUp()));
    engine::Transform* parent = at->GetParent();
    seq->Append(engine::Tween::LocalMove(at, parent ? parent->InverseTransformPoint(goal) : goal, 0.5f));
  }
  // With an arrow the steps add up to 0.2 + 0.1 + 0.5 + 0.8 = 1.6 s before FadeOut.
  seq->Append(engine::Tween::DelayedCall(0.8f, engine::Action<>(this, &UIWind_Indicator::FadeOut)));
  ltd = seq;
}

void UIWind_Indicator::FadeOut() {
  engine::Transform* self = GetTransform();
  engine::Tween::Scale(self, REST_SCALE, t_fadeOut)->SetEase(engine::Ease::OutCubic);
  engine::Tween::Move(self, Pos(anchor), t_fadeOut);
  ltd = engine::Tween::DelayedCall(t_fadeOut, engine::Action<>(this, &UIWind_Indicator::Move2Up));
  ltd->SetTarget(this);
}

void UIWind_Indicator::Move2Up() {
  engine::Transform* self = GetTransform();
  if (!self) return;
  // Sets the exact resting place and a scale slightly above rest, whatever the tweens reached,
  // then settles from 0.556 to 0.5.
  self->SetPosition(Pos(anchor));
  self->SetLocalScale(glm::vec3(REST_POP_SCALE));
  engine::Tween::Scale(self, REST_SCALE, 0.1f)->SetEase(engine::Ease::InCubic);
  mState = UIState::None;
}

void UIWind_Indicator::DisableWind() {
  if (mState != UIState::None) return;
  mState = UIState::DisableWind;
  engine::Animation* anim = mAnimation.Get();
  engine::AnimationState* st = anim ? anim->GetState(WindDisableAni) : nullptr;
  // Read before the sequence is built, because the interval needs it; without the clip the wait is
  // zero and the panel returns right after the move.
  const float length = st ? st->GetLength() : 0.0f;
  engine::Transform* self = GetTransform();
  engine::SequenceHandle seq = engine::Tween::NewSequence();
  seq->SetTarget(this);
  seq->Append(engine::Tween::Move(self, Pos(windInitPos), 0.2f));
  engine::Ref<UIWind_Indicator> me(this);
  seq->AppendCallback(engine::Action<>(this, [me] {
    if (engine::Animation* a = me ? me->mAnimation.Get() : nullptr) a->Play(WindDisableAni);
  }));
  seq->AppendInterval(length);
  seq->AppendCallback(engine::Action<>(this, [me] {
    if (!me) return;
    me->GetTransform()->SetPosition(me->Pos(me->anchor));
    me->mState = UIState::None;
  }));
  ltdRemoveWind = seq;
}

void UIWind_Indicator::OnDestroy() {
  if (ltd) ltd->Kill();
  if (ltdRemoveWind) ltdRemoveWind->Kill();
}

void UIWind_Indicator::SetText(engine::Text* text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

glm::vec3 UIWind_Indicator::Pos(const engine::Ref<engine::Transform>& t) const {
  if (engine::Transform* p = t.Get()) return p->GetPosition();
  // With an anchor missing, the panel's move towards it goes nowhere.
  return GetTransform()->GetPosition();
}
