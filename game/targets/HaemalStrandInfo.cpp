/*
 * Runs a segmented health bar. OnInit lays out the segments and hides the bar; OnBeingHit shows it
 * again and starts a chain of delay, fill tween and Emptied. For the last segment that chain goes
 * on to the shield effect and HideBar.
 */
#include "game/targets/HaemalStrandInfo.h"

#include <algorithm>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Image.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/core/kelvo/Game.h"

BOLTMERE_REGISTER_COMPONENT(HaemalStrandInfo, "HaemalStrandInfo")

namespace {
// The fill image sits on the segment's first child; a segment without children yields null.
engine::Image* SegmentImage(engine::Transform* segment) {
  if (!segment || segment->GetChildCount() == 0) return nullptr;
  return segment->GetChild(0)->GetGameObject()->GetComponent<engine::Image>();
}
}  // namespace

void HaemalStrandInfo::OnInit(int life) {
  // A life of 4 gives three segments, so the hit that leaves life 3 empties the third and the one
  // that leaves life 1 empties the first.
  currHP = life - 1;
  OnInitHaemalStrand(life - 1);
  GetGameObject()->SetActive(false);
}

void HaemalStrandInfo::OnInitHaemalStrand(int count) {
  const int have = static_cast<int>(mTrans.size());
  if (count > have) {
    engine::Log::Warning("HaemalStrandInfo: " + GetName() + " has " + std::to_string(have) + " segments for " +
                         std::to_string(count) + "; showing " + std::to_string(have));
    count = have;
  }
  count = std::max(count, 0);
  for (int i = 0; i < count; ++i)
    if (engine::Transform* t = mTrans[static_cast<std::size_t>(i)].Get()) t->GetGameObject()->SetActive(true);
  if (engine::RectTransform* bg = mContentBG.Get()) {
    const glm::vec2 size = bg->GetSizeDelta();
    // Adds to the current width, so a repeated call widens the background again. Three segments at
    // spacing 16 add 48.
    bg->SetSizeDelta({size.x + spacing * static_cast<float>(count), size.y});
  }
}

void HaemalStrandInfo::OnBeingHit(int mCurrHp) {
  if (mCurrHp <= 0 || mCurrHp > static_cast<int>(mTrans.size())) return;
  GetGameObject()->SetActive(true);
  engine::Image* image = SegmentImage(mTrans[static_cast<std::size_t>(mCurrHp - 1)].Get());
  // Read at the time of the hit, so the tween starts from this value after HIT_DELAY.
  const float fill = image ? image->GetFillAmount() : 0.0f;
  if (engine::Animation* a = ani.Get()) {
    a->Play("HaemalStrandAni");
    OrrinAnimUtility::SetSpeed(a, "HaemalStrandAni", ANI_SPEED);
  }
  // The callbacks hold a Ref and check it at each step, because the image may be gone before the
  // delayed tween runs.
  engine::Ref<engine::Image> segment(image);
  const int h = mCurrHp;
  engine::Action<> startFill(this, [this, segment, fill, h] {
    auto tween = engine::Tween::Float(fill, 0.0f, FILL_TIME, [segment](float v) {
      if (engine::Image* img = segment.Get()) img->SetFillAmount(v);
    });
    tween->SetTarget(this);
    tween->OnComplete(engine::Action<>(this, [this, h] { Emptied(h); }));
  });
  engine::Tween::DelayedCall(HIT_DELAY, startFill)->SetTarget(this);
}

void HaemalStrandInfo::Emptied(int segment) {
  // Segment 1 is the last to empty; the others end here and leave the bar showing. The effect
  // comes about 0.7 s after the hit, and hiding 0.5 s later.
  if (segment != 1) return;
  engine::GameObject* fx = nullptr;
  if (engine::GameObject* original = goFX.Get()) {
    fx = engine::Instantiate(original);
    if (fx && shield) fx->GetTransform()->SetPosition(shield->GetPosition());
  }
  if (!fx) {
    engine::Log::Error("FX IS NULL");
    return;
  }
  for (engine::ParticleSystem* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
  kelvo::Game::DelayedCall(engine::Action<>(this, &HaemalStrandInfo::HideBar), HIDE_DELAY);
}

void HaemalStrandInfo::HideBar() { GetGameObject()->SetActive(false); }
