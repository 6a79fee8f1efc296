#pragma once
// LEAST FORM, until the aim controller lands: the calls and fields the shooter uses, with no
// turning. It records touches and the draw phase so the shooter's steps can be checked.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/data/Hand.h"

class PlayerInfo;

class AimController : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void Init(float, float, float, float, PlayerInfo* player) { curPlayer = player; }
  void BeginTouch() { touching = true; }
  void EndTouch() { touching = false; }
  void OnPull() { pulled = true; }
  void OnAim() { aimed = true; }
  void OnReset() { pulled = aimed = false; }
  glm::vec3 GetPlayerCenter() const { return GetTransform()->GetPosition(); }

  engine::Action<float, glm::vec3> OnDetect;
  engine::Ref<engine::Transform> eye;
  engine::Ref<engine::Transform> scope;
  std::function<Hand()> curHandLike;
  PlayerInfo* curPlayer = nullptr;
  bool touching = false, pulled = false, aimed = false;
};
