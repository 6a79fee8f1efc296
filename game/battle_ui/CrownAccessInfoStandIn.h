#pragma once
// STAND-IN, until the crown widget lands: the crown widget's one operation the floating words
// hand a crown logo to, and the way to reach the widget from the score display (the real
// score display holds it as `crownAccessInfo`). It only keeps the logo it was handed. The
// crown widget's own class replaces this file.
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

class ShootView;
class PlayerInfo;
class ScoreInfo;

class CrownAccessInfo : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void PlayFlyTargetLogoAni(ShootView*, PlayerInfo*, engine::GameObject* logo) { flownLogo = logo; }
  engine::Ref<engine::GameObject> flownLogo;
};

// The score display's crown widget; null without one.
CrownAccessInfo* CrownAccessInfoOf(ScoreInfo* scoreView);
