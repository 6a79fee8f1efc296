#pragma once
// A marker that puts the guide finger ("NEW_Prefabs/FingerGuide") where it stands: the finger
// is made as its child when the marker is created and lives with it.
#include "engine/Core/Component.h"

class FingerGuide : public engine::Component {
 public:
  static constexpr const char* FingerPath = "NEW_Prefabs/FingerGuide";
  template <class V>
  void Visit(V&) {}
  void Awake() override;
};
