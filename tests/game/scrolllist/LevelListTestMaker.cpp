/*
 * Drives a live list of 30 levels and records the level shown when the list comes to rest. OnStart
 * builds and fills the helper, then hooks two events: the per-frame update, which runs OnFrame,
 * and the end of a glide, which runs OnArrived. OnFrame waits for movement to stop, then either
 * glides to the nearest item edge or, when already on one, calls OnArrived itself. The flags
 * settled_ and gliding_ keep one stop from starting a second glide or being reported twice.
 */
#include "LevelListTestMaker.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "engine/Core/Action.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/UI/ScrollRect.h"

namespace UIPlugs::ScrollCircleMaker {

void LevelListTestItem::InitComponents() {
  if (engine::Transform* t = transform()->Find("Label"))
    label = t->GetGameObject()->GetComponent<engine::Text>();
}

void LevelListTestItem::UpdateView(const int& level, int seat) {
  BaseItem<int>::UpdateView(level, seat);
  if (label) label->text = std::to_string(level);
}

void LevelListTestItem::OnDestroy() {
  if (engine::GameObject* go = gameObject()) engine::Object::Destroy(go);
}

void LevelListTestMaker::OnStart(engine::GameObject* contentObject) {
  auto helper = std::make_unique<ScrollViewHelper<int>>(contentObject->GetTransform(),
                                                        [] { return std::make_unique<LevelListTestItem>(); });
  ScrollViewHelper<int>* view = helper.get();
  // The raw pointer is taken first because helper is empty after this move; baseHelper owns the
  // object from here on.
  baseHelper = std::move(helper);
  for (int level = 1; level <= 30; ++level) view->AddItem(level, INT_MAX);
  view->OnStart(nullptr);
  view->onUpdate.AddListener(engine::Action<>(this, &LevelListTestMaker::OnFrame));
  view->toLocationEvent().AddListener(engine::Action<>(this, &LevelListTestMaker::OnArrived));
  lastSeat_ = view->GetNowSet();
}

int LevelListTestMaker::LevelAtRest() const {
  ScrollViewHelper<int>* view = View();
  return view->dataSet()[static_cast<std::size_t>(view->itemCore())];
}

void LevelListTestMaker::OnFrame() {
  ScrollViewHelper<int>* view = View();
  mostItems = std::max(mostItems, view->GetContent()->GetChildCount());
  float seat = view->GetNowSet();
  bool moving = seat != lastSeat_ || view->sProperty()->isDargging() ||
                view->GetScrollRect()->GetVelocity() != glm::vec2(0.0f);
  lastSeat_ = seat;
  if (moving) {
    settled_ = false;
    return;
  }
  if (settled_ || gliding_) return;
  // Item edges lie one pitch (150 wide + 10 apart) from each other, and the head item of the
  // circular list starts one spacing past a whole number of pitches.
  const float pitch = 160.0f, spacing = 10.0f;
  // Using floor keeps offset from going negative when seat is below 10. Seat 200 gives offset 30
  // and target 170; seat 250 gives exactly 80, which goes forward to 330.
  float offset = (seat - spacing) - std::floor((seat - spacing) / pitch) * pitch;
  float target = offset < pitch / 2 ? seat - offset : seat + (pitch - offset);
  if (std::fabs(target - seat) < 0.1f) {
    OnArrived();
    return;
  }
  gliding_ = true;
  view->ToLocation(target, true, 30.0f);
}

void LevelListTestMaker::OnArrived() {
  gliding_ = false;
  settled_ = true;
  // Without this the next OnFrame could take the glide's last step for new movement, clear
  // settled_ and report the same stop again.
  lastSeat_ = View()->GetNowSet();
  restLevels.push_back(LevelAtRest());
  std::string line = "level list at rest: level ";
  line += std::to_string(restLevels.back());
  engine::Log::Info(line);
}

}  // namespace UIPlugs::ScrollCircleMaker

BOLTMERE_REGISTER_CLASS_BASE(UIPlugs::ScrollCircleMaker::LevelListTestMaker,
                             "UIPlugs.ScrollCircleMaker.LevelListTestMaker",
                             UIPlugs::ScrollCircleMaker::BaseDirectMaker<int>)
