/*
 * Drives one maker object through the component's life and keeps its failures from leaving the
 * component. Awake creates the maker from its type name, Start and Update pass their calls on, and
 * OnDestroy tears it down. These maker calls go through Guarded, and each later step first checks
 * that a maker exists. The end of the file registers the component and its enums by name.
 */
#include "game/scrolllist/circle/ScrollCircleComponent.h"

#include <exception>
#include <string>

#include "engine/Core/GuardedCall.h"
#include "engine/Input/Input.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "game/scrolllist/circle/TypesObtainer.h"

namespace UIPlugs::ScrollCircleMaker {

ScrollCircleComponent::ScrollCircleComponent() : _baseHelperIdx(1) {}
ScrollCircleComponent::~ScrollCircleComponent() = default;

bool ScrollCircleComponent::NextDragging(bool current, bool downThisFrame, bool upThisFrame) {
  if (downThisFrame) current = true;
  if (upThisFrame) current = false;
  return current;
}

template <class F>
void ScrollCircleComponent::Guarded(const char* what, F&& call) {
  // The text is built only on failure. The pointer is null when what was thrown is not a
  // std::exception, hence the second message.
  engine::GuardedCall(std::forward<F>(call), [&](const std::exception* e) {
    std::string context = "ScrollCircleComponent ";
    context += what;
    context += " on ";
    context += GetName();
    if (e)
      engine::Log::Exception(*e, context);
    else
      engine::Log::Exception(context + ": unknown exception");
  });
}

void ScrollCircleComponent::Awake() {
  isDargging_ = false;
  // If creation throws, baseMaker_ stays null and the later steps skip the maker.
  Guarded("maker creation",
          [this] { baseMaker_ = TypesObtainer<BaseMaker>::CreateInstanceByName(_scrollMaker); });
}

void ScrollCircleComponent::Start() {
  if (baseMaker_) Guarded("OnStart", [this] { baseMaker_->OnStart(GetGameObject()); });
}

void ScrollCircleComponent::Update() {
  // Updated before the maker's step, so the maker sees this frame's pointer state, and also while
  // updates are disabled, so no press or release is missed.
  isDargging_ =
      NextDragging(isDargging_, engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButtonUp(0));
  if (_isUpdateEnable && baseMaker_) Guarded("OnUpdate", [this] { baseMaker_->OnUpdate(); });
}

void ScrollCircleComponent::OnDestroy() {
  if (baseMaker_) Guarded("OnDestroy", [this] { baseMaker_->OnDestroy(); });
  // Runs after the guarded teardown, so routines are stopped even when the maker's OnDestroy
  // throws.
  StopAllCoroutines();
}

}  // namespace UIPlugs::ScrollCircleMaker

using namespace UIPlugs::ScrollCircleMaker;

BOLTMERE_REGISTER_COMPONENT(ScrollCircleComponent, "UIPlugs::ScrollCircleMaker::ScrollCircleComponent")
BOLTMERE_REGISTER_ENUM(ScrollType, {{"Default", ScrollType::Default},
                                    {"Limit", ScrollType::Limit},
                                    {"Drag", ScrollType::Drag}})
BOLTMERE_REGISTER_ENUM(ScrollDir, {{"TopToBottom", ScrollDir::TopToBottom},
                                   {"BottomToTop", ScrollDir::BottomToTop},
                                   {"LeftToRight", ScrollDir::LeftToRight},
                                   {"RightToLeft", ScrollDir::RightToLeft}})
BOLTMERE_REGISTER_ENUM(ScrollSort, {{"FrontDir", ScrollSort::FrontDir},
                                    {"FrontZDir", ScrollSort::FrontZDir},
                                    {"BackDir", ScrollSort::BackDir},
                                    {"BackZDir", ScrollSort::BackZDir}})
