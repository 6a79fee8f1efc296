#pragma once
// Makes a plain button behave as one of a pair of exclusive tabs: a not-selected look, a
// selected look and a marker; a press on an unselected tab selects it and reports true. A
// plain object owned by the screen that made it; its listener dies with it and with `owner`
// (the panel manager by default), so a pooled button that outlives either calls nothing.
#include <functional>

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifetime.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace kelvo {

class ToggleSimulation {
 public:
  ToggleSimulation(engine::Button* button, engine::GameObject* noselect, engine::GameObject* select,
                   engine::GameObject* point, const engine::Object* owner = nullptr);
  ToggleSimulation(const ToggleSimulation&) = delete;
  ToggleSimulation& operator=(const ToggleSimulation&) = delete;

  void Show();
  void SetIsSelect(bool value);
  // Fires the button's click event as a press does.
  void Invoke();
  void ShowPoint(bool show);

  engine::Ref<engine::Button> m_button;
  engine::Ref<engine::GameObject> m_noselect;
  engine::Ref<engine::GameObject> m_select;
  engine::Ref<engine::GameObject> m_pointObj;
  std::function<void(bool)> ClickEvent;
  bool m_isSelect = false;

 private:
  void OnClick();

  engine::Lifetime lifetime_;
};

}  // namespace kelvo
