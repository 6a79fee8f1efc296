/*
 * Flies icon copies in two phases: a decelerating burst outward, then an accelerating pull to the
 * end point. Play appends copies to DataList and raises IsUpdate, and Update runs Step each frame
 * while that flag is up. The last arrival, an outside call and the component's destruction all
 * finish through Stop, which restores the direction, destroys the copies still in flight and runs
 * Complete.
 */
#include "game/battle_ui/FlyIconAnim.h"

#include <cmath>
#include <numbers>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"

BOLTMERE_REGISTER_COMPONENT(FlyIconAnim, "FlyIconAnim")

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

void FlyIconData::Stop() {
  if (engine::GameObject* go = data.Get()) go->SetActive(false);
}

void FlyIconAnim::Start() {
  IsUpdate = false;
  TempVec3 = glm::vec3(0.0f);
  // Play turns Rotate after each burst and Stop puts this value back, so a start value of 0 gives
  // a random direction again on the next run.
  BaseRotate = Rotate;
  DataList.clear();
}

void FlyIconAnim::Update() {
  if (IsUpdate) Step();
}

void FlyIconAnim::OnDestroy() { Stop(); }

void FlyIconAnim::Play() {
  const float n = Count;
  if (Rotate == 0.0f) Rotate = engine::Random::Range(0.0f, 1.0f) * PI;
  engine::GameObject* container = Container.Get();
  engine::GameObject* clone = ImgClone.Get();
  if (!container || !clone) {
    engine::Log::Error("FlyIconAnim: no icon or no container on \"" + GetGameObject()->GetName() + "\"; no burst");
    return;
  }
  if (!container->GetActiveSelf()) container->SetActive(true);
  const glm::vec3 start = LocalPosStart ? LocalPosStart->GetLocalPosition() : glm::vec3(0.0f);
  const glm::vec3 end = LocalPosEnd ? LocalPosEnd->GetLocalPosition() : glm::vec3(0.0f);
  // Count is a float and a fraction rounds up: 2.5 makes three copies.
  for (int i = 1; Count > static_cast<float>(i - 1); ++i) {
    engine::GameObject* copy = engine::Instantiate(clone, container->GetTransform(), false);
    copy->GetTransform()->SetLocalPosition(start);
    copy->SetActive(true);
    FlyIconData icon;
    icon.data = copy;
    icon.speed = engine::Random::Range(0.0f, 10.0f);
    icon.endX = end.x;
    icon.endY = end.y;
    icon.ySpeed = 30.0f + engine::Random::Range(0.0f, 10.0f);
    // Each copy gets its own spread, added to the shared direction before halving. At Rotate =
    // pi/2, xDir falls between 0 and about 0.52.
    icon.xDir = (std::cos(Rotate) + engine::Random::Range(0.0f, 1.0f) * PI / 3.0f) * 0.5f;
    icon.yDir = (std::sin(Rotate) + engine::Random::Range(0.0f, 1.0f) * PI / 3.0f) * 0.5f;
    DataList.push_back(icon);
  }
  // Successive bursts turn; an empty burst leaves the direction as it is (no turn by pi / 0).
  if (n > 0.0f) Rotate += PI / n;
  if (Count > 0.0f && !IsUpdate) IsUpdate = true;
}

void FlyIconAnim::Step() {
  // Runs backwards so that an erase does not shift the entries still to be visited.
  for (int i = static_cast<int>(DataList.size()) - 1; i >= 0; --i) {
    if (!IsUpdate) return;                                     // stopped by a callback
    if (i >= static_cast<int>(DataList.size())) continue;      // the list shrank under a callback
    FlyIconData& icon = DataList[static_cast<std::size_t>(i)];
    engine::GameObject* go = icon.data.Get();
    if (!go) {
      DataList.erase(DataList.begin() + i);
      continue;
    }
    glm::vec3 pos = go->GetTransform()->GetLocalPosition();
    // Burst phase: with SpeedDown 7, a ySpeed of 35 falls to 28, 21, 14 and 7 over four frames.
    // The remainder of 7 then stays as a sideways drift while the copy homes.
    if (icon.ySpeed > 10.0f) {
      icon.ySpeed -= SpeedDown;
      pos.x += icon.xDir * icon.ySpeed;
      pos.y += icon.yDir * icon.ySpeed;
    } else {
      if (icon.speed < SpeedMax) icon.speed += SpeedUp;
      const float dx = icon.endX - pos.x, dy = icon.endY - pos.y;
      // The sum of both offsets, not the straight distance: offsets of 300 and 100 at speed 20
      // give steps of 15 and 5. A positive CheckMax also keeps the divisions below away from zero.
      const float d = std::abs(dx) + std::abs(dy);
      if (d < CheckMax) {
        // An arrived copy is of no further use: hidden, then destroyed, so bursts do not pile up.
        icon.Stop();
        engine::Object::Destroy(go);
        // Erased before ItemCall, because the callback may call Play or Stop and change the list;
        // icon must not be used from here on.
        DataList.erase(DataList.begin() + i);
        if (ItemCall) ItemCall();
        // If ItemCall has already called Stop, IsUpdate is down and Complete is not run a second
        // time.
        if (DataList.empty() && IsUpdate) {
          IsUpdate = false;
          Stop();
        }
        continue;
      }
      pos.x += dx / d * icon.speed + icon.xDir * icon.ySpeed;
      pos.y += dy / d * icon.speed + icon.yDir * icon.ySpeed;
    }
    pos.z = 1.0f;
    go->GetTransform()->SetLocalPosition(pos);
  }
}

void FlyIconAnim::Stop() {
  IsUpdate = false;
  Rotate = BaseRotate;
  std::vector<FlyIconData> left;
  // The list is emptied before Complete runs, so a Play from that callback starts on a fresh list.
  left.swap(DataList);
  for (FlyIconData& icon : left)
    if (engine::GameObject* go = icon.data.Get()) engine::Object::Destroy(go);
  if (Complete) Complete();
}
