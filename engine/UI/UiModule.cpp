/*
 * Lays out the canvases, hands pointer input to the event system and finds where a named UI object
 * is on screen. Layout runs before both the events and the screen point, so they read current
 * rects.
 */
#include "engine/UI/UiModule.h"

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Input/Input.h"
#include "engine/Input/ScriptedInputSource.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

void UiModule::LayoutPass() { Canvas::ForceUpdateCanvases(); }

void UiModule::PointerEvents() {
  LayoutPass();
  EventSystem* es = EventSystem::GetCurrent();
  if (!es) {
    // A missing event system is created only once a touch or mouse button 0 is down and a canvas
    // is active, so scenes without UI don't get one.
    bool pointerInput = Input::GetTouchCount() > 0 || (Input::GetMousePresent() && Input::GetMouseButton(0));
    if (!pointerInput || Canvas::ActiveCanvases().empty()) return;
    GameObject* go = GameObject::Create("EventSystem");
    es = go->AddComponent<EventSystem>();
    Object::DontDestroyOnLoad(go);
    Log::Info("EventSystem: the scenes have none; one was created to deliver UI input");
  }
  es->Process();
}

std::optional<glm::vec2> UiModule::ScreenPointOf(std::string_view path) {
  GameObject* go = GameObject::Find(path);
  if (!go) return std::nullopt;
  auto* rt = dynamic_cast<RectTransform*>(go->GetTransform());
  if (!rt) return std::nullopt;
  Component* camera = nullptr;
  // The nearest enabled canvas, starting at the object itself, supplies the camera; with none the
  // camera stays null.
  for (GameObject* g = go; g; g = g->ParentObject()) {
    if (auto* c = g->GetComponent<Canvas>(); c && c->GetEnabled()) {
      camera = c->GetEventCamera();
      break;
    }
  }
  LayoutPass();
  return RectTransformUtility::RectCentreOnScreen(rt, camera);
}

// Scripted taps name UI objects by path; the UI answers where they are on screen.
void areas::UiStart() { ScriptedInputSource::SetPathResolver(&UiModule::ScreenPointOf); }
void areas::UiStop() { ScriptedInputSource::SetPathResolver(nullptr); }

}  // namespace engine
