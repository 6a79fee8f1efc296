/*
 * Shows the measured frame rate on screen. Awake prepares the counter, Update feeds it one frame
 * at a time and OnGUI draws its latest result, which stays 0 until the first period has passed.
 */
#include "game/core/Dev/FPSCtrl.h"

#include "engine/Core/Time.h"
#include "engine/App/Application.h"
#include "engine/Platform/GUI.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/QualitySettings.h"
#include "game/core/Dev/DeveloperBuild.h"

BOLTMERE_REGISTER_COMPONENT(vanto::FPSCtrl, "vanto::FPSCtrl")

namespace vanto {

namespace {
// The device tier as the start-up rated it: it sets the quality level to the tier's number.
const char* DeviceTier() {
  switch (engine::QualitySettings::GetQualityLevel()) {
    case 0:
      return "LowEnd";
    case 1:
      return "MiddleEnd";
    default:
      return "HighEnd";
  }
}
}  // namespace

void FPSCtrl::Awake() {
  // In other builds the method ends here, leaving the application's frame rate as it was.
  if (!KeepInDeveloperBuild(this)) return;
  engine::Application::SetTargetFrameRate(60);
  // The member was built with its default period, so it is replaced by one using this component's
  // fpsMeasurePeriod, before Start works out the first period's end.
  m_Fps = FpsCounter(fpsMeasurePeriod);
  m_Fps.Start(engine::Time::GetRealtimeSinceStartup());
}

void FPSCtrl::Update() { m_Fps.Tick(engine::Time::GetRealtimeSinceStartup()); }

std::string FPSCtrl::GetLabel() const {
  std::string label = "fps:";
  label += std::to_string(GetCurrentFps());
  label += " t:";
  label += std::to_string(targetRate);
  label += " A:";
  label += DeviceTier();
  return label;
}

void FPSCtrl::OnGUI() {
  engine::GUIStyle style;
  style.textColor = engine::Color::Red();
  engine::GUI::Label(engine::Rect(100, 100, 280, 120), GetLabel(), style);
}

}  // namespace vanto
