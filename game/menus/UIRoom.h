#pragma once
// A near-empty shell: leaving the room and setting its type both show `inRoom`.
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

class UIRoom : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("inRoom", inRoom);
  }
  void LeaveRoom() { ShowRoom(); }
  void roomType(int) { ShowRoom(); }

  engine::Ref<engine::GameObject> inRoom;

 private:
  void ShowRoom() {
    if (engine::GameObject* go = inRoom.Get()) go->SetActive(true);
  }
};
