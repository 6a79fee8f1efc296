/*
 * Shows how many of a wave's real targets remain and moves a sign for each registered target. The
 * counter half stores the two numbers and walks its target-to-sign registry to pass on starts,
 * pauses, speed changes and deaths. Each sign waits out a delay, then tweens its marker along the
 * track while Update places the arrow at the screen edge. Whether the marker arrives or the target
 * dies, a sign ends through OnTargetDestroy, which reports to its owner's OnSignEnded and so
 * lowers the number shown.
 */
#include "game/shooting/TargetStateContrlUI.h"

#include <string>

#include "engine/Core/Math.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/CanvasScaler.h"
#include "game/shooting/ControlClipTime.h"
#include "game/shooting/HudLookups.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"

BOLTMERE_REGISTER_COMPONENT(TargetStateContrlUI, "TargetStateContrlUI")
BOLTMERE_REGISTER_COMPONENT(TargetItemUI, "TargetItemUI")

namespace {

std::int32_t LiveRealTargets(const TargetManager& manager, std::int32_t round) {
  return static_cast<std::int32_t>(manager.foundRealTarget(round).size());
}

// Resetting the handle after the kill makes a second call on the same tween do nothing.
void KillTween(engine::TweenHandle& tween) {
  if (tween) engine::Tween::Kill(tween);
  tween.reset();
}

engine::Camera* UICamera() {
  engine::GameObject* go = engine::GameObject::Find("UICamera");
  return go ? go->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

// --- the counter ---------------------------------------------------------------------------

void TargetStateContrlUI::Start() { uiCamera = UICamera(); }

void TargetStateContrlUI::OnDestroy() {
  dicTargetSign.clear();
  KillTween(tapCall);
}

void TargetStateContrlUI::RefreshText() {
  hud::SetText(targetCount.Get(),
               std::to_string(residueTargetCount) + "/" + std::to_string(currRoundTargetCount));
}

// Writes the label directly, so the next RefreshText replaces this text with the stored counts. A
// null manager leaves the label as it is.
void TargetStateContrlUI::SetTargetCount(const TargetManager* manager, std::int32_t round) {
  if (!manager) return;
  const std::string n = std::to_string(LiveRealTargets(*manager, round));
  hud::SetText(targetCount.Get(), n + "/" + n);
}

// Only the count matters here: it becomes both the total and the remainder, so 5 shows as 5/5.
void TargetStateContrlUI::Init(const TargetManager&, std::int32_t, std::int32_t count) {
  currRoundTargetCount = residueTargetCount = count;
  RefreshText();
}

void TargetStateContrlUI::OnWaveInit(const TargetManager& manager, std::int32_t round) {
  OnReset(manager, round, LiveRealTargets(manager, round));
  OnTargetActive();
}

// The marker is reached through its sign, so it is destroyed first. The registry is cleared after
// the loop because erasing inside it would break the iteration.
void TargetStateContrlUI::OnReset(const TargetManager& manager, std::int32_t round, std::int32_t count) {
  Init(manager, round, count);
  for (auto& [target, sign] : dicTargetSign) {
    if (TargetItemUI* s = sign.Get()) {
      if (engine::GameObject* marker = s->signSlider.Get()) engine::Object::Destroy(marker);
      engine::Object::Destroy(s->GetGameObject());
    }
  }
  dicTargetSign.clear();
}

void TargetStateContrlUI::OnTargetActive() {
  const float endX = endPos ? endPos->GetAnchoredPosition().x : 0.0f;
  // Copied: a sign may end (and its owner change) while the signs start.
  const auto signs = dicTargetSign;
  for (const auto& [target, sign] : signs) {
    TargetObject* t = target.Get();
    TargetItemUI* s = sign.Get();
    if (!t || !s) continue;
    // One delay serves both calls, so the arrow tracking and the marker's move begin together.
    const float delay = t->m_targetData.CtrlAniStartDelay;
    s->OnTargetActive(delay, t);
    s->OnPlayAni(delay, endX, t);
  }
}

// The extra null test keeps a null argument from matching an entry whose target reference is
// already empty. The counter is not touched here; the sign lowers it when it ends.
void TargetStateContrlUI::OnTargetDie(TargetObject* target) {
  for (const auto& [t, sign] : dicTargetSign)
    if (t.Get() == target && target) {
      if (TargetItemUI* s = sign.Get()) s->OnTargetDestroy();
      return;
    }
}

// Takes one off the remainder and leaves the total, so 5/5 becomes 4/5. It has no lower bound of
// its own and relies on each sign reporting just once.
void TargetStateContrlUI::OnSignEnded() {
  --residueTargetCount;
  RefreshText();
}

// Sign and target are tested separately, so if one of the pair is gone the other is still paused
// or resumed.
void TargetStateContrlUI::OnPauseOrStart(bool isPause) {
  for (const auto& [target, sign] : dicTargetSign) {
    if (TargetItemUI* s = sign.Get()) s->OnPause(isPause);
    if (TargetObject* t = target.Get()) t->PauseDelayTarget(isPause);
  }
}

// Gives every moving marker a new duration for the rest of its track, computed from the target's
// control clip.
void TargetStateContrlUI::OnChangeTargetSpeed() {
  if (!startPos || !endPos) return;
  const float startX = startPos->GetLocalPosition().x;
  const float endLocalX = endPos->GetLocalPosition().x;
  const float endX = endPos->GetAnchoredPosition().x;
  for (const auto& [target, sign] : dicTargetSign) {
    TargetItemUI* s = sign.Get();
    const TargetObject* t = target.Get();
    engine::GameObject* marker = s ? s->signSlider.Get() : nullptr;
    if (!s || !t || !marker || !s->isPlaying) continue;
    // A track whose ends coincide leaves nothing to cover.
    if (endLocalX == startX) continue;
    // Share of the track still ahead, measured in local x. With the start at 0, the end at 200 and
    // the marker at 50 it is 150 / 200 = 0.75. A track running the other way works too, as both
    // differences change sign.
    const float share = (endLocalX - marker->GetTransform()->GetLocalPosition().x) / (endLocalX - startX);
    const float seconds = hud::ControlClipSeconds(*t, share);
    // A duration of zero leaves the current tween running unchanged.
    if (seconds != 0.0f) s->SetSignSliderSpeed(endX, seconds);
  }
}

void TargetStateContrlUI::OnGameOver() {
  for (const auto& [target, sign] : dicTargetSign)
    if (TargetItemUI* s = sign.Get())
      if (engine::Image* image = s->mImage.Get()) hud::SetActive(image->GetGameObject(), false);
}

void TargetStateContrlUI::ShowOrHideTapTips(bool isShow) {
  if (!isShow) {
    hud::SetActive(tapTips.Get(), false);
    return;
  }
  hud::SetActive(tapTips.Get(), true);
  const float length = hud::PlayClip(tapAni.Get(), "TouchTipsEnterAni");
  // Showing the tips again before the enter clip has ended must not leave two pending starts of
  // the loop.
  KillTween(tapCall);
  engine::Ref<engine::Animation> ani = tapAni;
  engine::Action<> loop([ani] {
    if (engine::Animation* a = ani.Get()) a->Play("TouchTipsAni");
  });
  tapCall = engine::Tween::DelayedCall(length, engine::Action<>(this, std::move(loop)));
}

// --- one sign ------------------------------------------------------------------------------

void TargetItemUI::Awake() { mImage = GetGameObject()->GetComponent<engine::Image>(); }

// The scaler's reference resolution is the area the arrow is placed in. Without a canvas or scaler
// both sizes stay zero.
void TargetItemUI::Start() {
  engine::Canvas* canvas = mCanvas.Get();
  const engine::CanvasScaler* scaler =
      canvas ? canvas->GetGameObject()->GetComponent<engine::CanvasScaler>() : nullptr;
  if (scaler) {
    width = scaler->referenceResolution.x;
    hight = scaler->referenceResolution.y;
  }
}

void TargetItemUI::OnDestroy() {
  ltdDelay.reset();
  ltdContrl.reset();
}

void TargetItemUI::ShowArrow(bool show) {
  if (engine::Image* image = mImage.Get()) hud::SetActive(image->GetGameObject(), show);
  if (engine::Text* label = sequenceTxt.Get()) hud::SetActive(label->GetGameObject(), show);
}

void TargetItemUI::OnTargetActive(float delay, TargetObject* target) {
  targetObj = target;
  targetTrans = target ? target->m_transArrowRoot : engine::Ref<engine::Transform>();
  // Raising isEnable is what lets Update place the arrow, so nothing is tracked until the delay
  // has passed.
  engine::Action<> track(this, [this] {
    isEnable = true;
    if (mImage) ShowArrow(true);
  });
  engine::Tween::DelayedCall(delay, std::move(track));
}

void TargetItemUI::Update() {
  if (!isEnable) return;
  engine::Camera* camera = uiCamera.Get();
  engine::Transform* anchor = targetTrans.Get();
  engine::Image* image = mImage.Get();
  if (!camera || !anchor || !image) return;
  const glm::vec3 v = camera->WorldToViewportPoint(anchor->GetPosition());
  engine::Transform* arrow = image->GetTransform();
  engine::Transform* label = sequenceTxt ? sequenceTxt->GetTransform() : nullptr;
  // Only the horizontal position decides whether the target counts as off screen; the vertical one
  // just sets the arrow's height.
  if (v.x <= 0.0f || v.x >= 1.0f) {
    const bool left = v.x <= 0.0f;
    const glm::quat turn = engine::math::Euler(glm::vec3(0.0f, left ? 0.0f : 180.0f, 0.0f));
    arrow->SetLocalRotation(turn);
    if (label) label->SetLocalRotation(turn);
    // Viewport coordinates run from 0 to 1, so subtracting 0.5 puts the origin at the centre. For
    // a 1280 by 720 area, a target at (1.2, 0.75) puts the arrow at (640, 180), turned by 180
    // degrees.
    arrow->SetLocalPosition({(left ? -0.5f : 0.5f) * width, (v.y - 0.5f) * hight, 0.0f});
    return;
  }
  // Tracking switches itself off once the target is in view. If the target leaves again, the arrow
  // stays hidden until something raises isEnable, such as the next repeating run.
  isEnable = false;
  ShowArrow(false);
  arrow->SetPosition({0.5f * width, 0.0f, 0.0f});
}

void TargetItemUI::OnPlayAni(float delay, float endX, TargetObject* target) {
  engine::Ref<TargetObject> held(target);
  engine::Action<> start(this, [this, endX, held] {
    engine::GameObject* marker = signSlider.Get();
    const TargetObject* t = held.Get();
    // The target may have gone or the sign may have ended during the delay; an ended sign must not
    // show its marker again.
    if (!marker || !t || ended_) return;
    isPlaying = true;
    marker->SetActive(true);
    const float seconds = hud::ControlClipSeconds(*t);
    // With no duration the marker stays at its place without a tween, so only the target's death
    // can end the sign.
    if (seconds == 0.0f) return;
    ltdContrl = engine::Tween::LocalMoveX(marker->GetTransform(), endX, seconds);
    ltdContrl->OnComplete(engine::Action<>(this, [this] { OnTargetDestroy(); }));
  });
  ltdDelay = engine::Tween::DelayedCall(delay, std::move(start));
}

// Unlike OnPlayAni, arrival does not end the sign while the target lives. The target is kept in
// targetObj because every run checks it again.
void TargetItemUI::OnPlayAniNotSelfDestruct(float delay, float endX, TargetObject* target) {
  targetObj = target;
  engine::Action<> start(this, [this, endX] {
    if (!signSlider || !targetObj) return;
    isPlaying = true;
    StartRepeatingRun(endX);
  });
  ltdDelay = engine::Tween::DelayedCall(delay, std::move(start));
}

// One run of the repeating marker: from its start to endX, then again while the target lives.
void TargetItemUI::StartRepeatingRun(float endX) {
  engine::GameObject* marker = signSlider.Get();
  const TargetObject* t = targetObj.Get();
  if (!marker || !t) return;
  // Moved back before it is shown, so a repeated run does not flash the marker at the end of the
  // track.
  marker->GetTransform()->SetLocalPosition(stratPos);
  marker->SetActive(true);
  const float seconds = hud::ControlClipSeconds(*t);
  if (seconds == 0.0f) return;
  ltdContrl = engine::Tween::LocalMoveX(marker->GetTransform(), endX, seconds);
  ltdContrl->OnComplete(engine::Action<>(this, [this, endX] {
    const TargetObject* target = targetObj.Get();
    // Death is checked on arrival: a target that is dead or gone ends the sign instead of starting
    // another run.
    if (!target || target->IsDead()) {
      OnTargetDestroy();
      return;
    }
    if (engine::GameObject* m = signSlider.Get()) m->SetActive(false);
    isEnable = true;
    ShowArrow(true);
    if (engine::Image* image = mImage.Get()) image->GetTransform()->SetPosition({0.5f * width, 0.0f, 0.0f});
    StartRepeatingRun(endX);
  }));
}

void TargetItemUI::SetSignSliderSpeed(float endX, float t) {
  engine::GameObject* marker = signSlider.Get();
  if (!marker || !ltdContrl || !ltdContrl->IsPlaying()) return;
  ltdContrl->Pause();
  // The old tween has to go before the new one starts, or both would drive the same marker. The
  // new one sets out from wherever the marker stands now.
  engine::Tween::Kill(marker->GetTransform());
  ltdContrl = engine::Tween::LocalMoveX(marker->GetTransform(), endX, t);
  ltdContrl->OnComplete(engine::Action<>(this, [this] { OnTargetDestroy(); }));
}

// The flag is set before the owner is told, so arrival and death together count the target once.
// Without a marker the sign neither ends nor counts.
void TargetItemUI::OnTargetDestroy() {
  engine::GameObject* marker = signSlider.Get();
  if (!marker || ended_) return;
  ended_ = true;
  marker->SetActive(false);
  engine::Tween::Kill(marker->GetTransform());
  if (TargetStateContrlUI* owner = targetUI.Get()) owner->OnSignEnded();
  ltdContrl.reset();
}

void TargetItemUI::OnPause(bool isPause) {
  // No delay tween means the marker was never scheduled, so there is nothing to pause. The move
  // tween is still empty during the delay, hence the test inside the loop.
  if (!ltdDelay) return;
  for (const engine::TweenHandle& tween : {ltdDelay, ltdContrl})
    if (tween) isPause ? tween->Pause() : tween->Play();
}
