/*
 * Throws a random number of icon copies out from this object, then sends them one after another to
 * a target and calls back at the end. FlyCurrency sets up a temporary parent and starts Burst,
 * which does both phases frame by frame. The parent, callback and coroutine handle are shared
 * state that the normal end and StopCor both clear.
 */
#include "game/menus/FlyCurrencyEffect.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Core/Awaitables.h"
#include "game/loading/MenuSound.h"
#include "game/menus/SequenceOfFramesAni.h"

void FlyCurrencyEffect::HideIcon() {
  if (engine::Image* icon = flyIcon.Get()) icon->GetGameObject()->SetActive(false);
}

void FlyCurrencyEffect::FlyCurrency(glm::vec3 to, engine::Action<> callback) {
  // A call during a running flight is dropped together with its callback.
  if (isPlaying()) return;
  mStartPos = GetTransform()->GetPosition();
  const std::int32_t low = std::max(0, minNum);
  // The + 1 makes maxNum itself a possible count: 3 and 5 give 3 to 5. A maxNum below minNum gives
  // exactly minNum.
  const std::int32_t count = engine::Random::Range(low, std::max(low, maxNum) + 1);
  if (count == 0) {
    if (callback) callback();  // nothing to fly: the collect is at once
    return;
  }
  engine::GameObject* parent = engine::GameObject::Create("parentOfCurrency");
  engine::Transform* pt = parent->GetTransform();
  pt->SetParent(GetTransform(), false);
  pt->SetPosition(mStartPos);
  if (ResetsTransforms()) {
    pt->SetLocalScale(glm::vec3(1.0f));
    pt->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  mParentOfCurrency = pt;
  mCallback = std::move(callback);
  cor = StartCoroutine(Burst(to, count));
}

engine::Routine FlyCurrencyEffect::Burst(glm::vec3 to, std::int32_t count) {
  engine::Transform* parent = mParentOfCurrency.Get();
  engine::Image* icon = flyIcon.Get();
  std::vector<Copy> copies;
  for (std::int32_t i = 0; i < count && parent && icon; ++i) {
    engine::GameObject* copy = engine::Instantiate(icon->GetGameObject());
    if (!copy) break;
    copy->SetActive(true);
    engine::Transform* t = copy->GetTransform();
    t->SetParent(parent, false);
    if (ResetsTransforms()) {
      t->SetLocalScale(glm::vec3(1.0f));
      t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    t->SetPosition(parent->GetPosition());
    if (playFrameAnim)
      if (auto* frames = copy->GetComponent<SequenceOfFramesAni>()) frames->Play();
    Copy c;
    c.t = t;
    c.burstFrom = t->GetPosition();
    // With three copies and a timeToWait of 0.1 s, the delays below are 0.3, 0.1 and 0.2 s.
    c.burstTo = BurstTarget(c.burstFrom);
    // Copies 2..n leave timeToWait apart; the first one leaves last.
    c.delay = timeToWait * static_cast<float>(i == 0 ? count : i);
    copies.push_back(c);
  }

  for (float timer = 0.0f; timer < timeToBoom;) {
    co_await engine::NextFrame{};
    timer += engine::Time::GetDeltaTime();
    const float p = timeToBoom > 0.0f ? std::min(1.0f, timer / timeToBoom) : 1.0f;
    for (Copy& c : copies)
      if (engine::Transform* t = c.t.Get()) t->SetPosition(BurstPoint(c.burstFrom, c.burstTo, p));
  }

  float elapsed = 0.0f;
  // The first copy has the longest delay and all flights last equally long, so its landing ends
  // the loop. With no copies the loop is skipped and the callback still runs.
  while (!copies.empty() && !copies.front().landed) {
    co_await engine::NextFrame{};
    const float dt = engine::Time::GetDeltaTime();
    elapsed += dt;
    for (Copy& c : copies) {
      engine::Transform* t = c.t.Get();
      if (c.landed || !t) {
        c.landed = true;
        continue;
      }
      if (!c.flying) {
        if (elapsed >= c.delay) {
          c.flying = true;
          // Taken at launch, so the flight starts where the burst left the copy; movement begins
          // on the next frame.
          c.flyFrom = t->GetPosition();
        }
        continue;
      }
      c.timer += dt;
      const float p = timeToFly > 0.0f ? std::min(1.0f, c.timer / timeToFly) : 1.0f;
      t->SetPosition(c.flyFrom + (to - c.flyFrom) * animationCurve.Evaluate(p));
      if (c.timer >= timeToFly) {
        c.landed = true;
        menusound::PlayEffect("SE_GETCURRENCY");
      }
    }
  }

  DropParent();
  cor = {};
  // The callback is moved out and the state cleared before the call, so a new flight started
  // inside it keeps its own callback.
  engine::Action<> done = std::move(mCallback);
  mCallback = nullptr;
  if (done) done();
}

void FlyCurrencyEffect::DropParent() {
  // The copies are children of this object and go with it.
  if (engine::Transform* parent = mParentOfCurrency.Get()) engine::Object::Destroy(parent->GetGameObject());
  mParentOfCurrency = nullptr;
}

// Ends the flight early and discards the callback without calling it.
void FlyCurrencyEffect::StopCor() {
  if (cor) StopCoroutine(cor);
  cor = {};
  DropParent();
  mCallback = nullptr;
}
