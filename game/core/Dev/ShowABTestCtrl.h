#pragma once
// Developer overlay: once three or more fingers have touched at the same time, a developer-GUI
// label shows the A/B-test group id stored in the preferences, and stays on for the
// component's life.
#include "engine/Core/Component.h"

class ShowABTestCtrl : public engine::Component {
 public:
  void Update() override;
  void OnGUI() override;

  bool ShowGui() const { return mShowGui; }

 private:
  bool mShowGui = false;
};
