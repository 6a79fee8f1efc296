#pragma once
// On-screen frame counter of developer builds: sets the frame rate to 60 and draws, in red, the
// frames per second, the target rate and the device tier as a developer-GUI label.
#include <string>

#include "engine/Core/Component.h"
#include "game/core/Dev/FpsCounter.h"

namespace vanto {

class FPSCtrl : public engine::Component {
 public:
  float fpsMeasurePeriod = 0.5f;  // seconds of real time
  int targetRate = 0;

  template <class V>
  void Visit(V& v) {
    v("fpsMeasurePeriod", fpsMeasurePeriod);
    v("targetRate", targetRate);
  }

  void Awake() override;
  void Update() override;
  void OnGUI() override;

  int GetCurrentFps() const { return m_Fps.GetCurrentFps(); }
  // "fps:<n> t:<targetRate> A:<tier>".
  std::string GetLabel() const;

 private:
  FpsCounter m_Fps;
};

}  // namespace vanto
