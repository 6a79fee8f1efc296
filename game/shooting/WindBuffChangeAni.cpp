#include "game/shooting/WindBuffChangeAni.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"

BOLTMERE_REGISTER_COMPONENT(WindBuffChangeAni, "WindBuffChangeAni")

void WindBuffChangeAni::OnEnable() { RunAni(); }

// A label hidden early (its object turned off) drops the pending hide, so that the next
// showing gets its whole time.
void WindBuffChangeAni::OnDisable() {
  if (hide_) engine::Tween::Kill(hide_);
  hide_.reset();
}

void WindBuffChangeAni::RunAni() {
  if (engine::Transform* start = initPos.Get()) {
    glm::vec3 p = GetTransform()->GetPosition();
    p.y = start->GetPosition().y;
    GetTransform()->SetPosition(p);
  }
  if (hide_) engine::Tween::Kill(hide_);
  hide_ = engine::Tween::DelayedCall(SHOW_SECONDS, engine::Action<>(this, &WindBuffChangeAni::OnAniComplete));
}

void WindBuffChangeAni::OnAniComplete() {
  hide_.reset();
  GetGameObject()->SetActive(false);
}

void WindBuffChangeAni::Update() {
  engine::Transform* t = GetTransform();
  t->SetPosition(t->GetPosition() + t->GetUp() * (RISE_SPEED * engine::Time::GetDeltaTime()));
}
