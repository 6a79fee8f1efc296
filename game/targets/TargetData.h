#pragma once
// The component on the root of every target template: its named nodes (TargetShapeData), the
// row id it was built from, and the props lists it opens and carries (replaced from the
// level's lists when the target is built).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/targets/AnimationPlayer.h"

struct TargetShapeData {
  engine::Ref<engine::Transform> center;           // null: the target's root is its centre
  engine::Ref<engine::GameObject> HitDeathNode;    // plays the hit and death clips
  engine::Ref<engine::GameObject> EventNodeName;   // plays the control animation
  engine::Ref<AnimationPlayer> aniPlayer;          // the behaviour, if any

  template <class V>
  void Visit(V& v) {
    v("center", center);
    v("HitDeathNode", HitDeathNode);
    v("EventNodeName", EventNodeName);
    v("aniPlayer", aniPlayer);
  }
};

class TargetData : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("shape", shape);
    v("targetDataID", targetDataID);
    v("openRigiBody", openRigiBody);
    v("moveRigiBody", moveRigiBody);
    v("TargetScoreAreaGroupID", TargetScoreAreaGroupID);
  }

  TargetShapeData shape;
  std::int32_t targetDataID = 0;
  std::vector<std::int32_t> openRigiBody;
  std::vector<std::int32_t> moveRigiBody;
  std::int32_t TargetScoreAreaGroupID = 1;
};

// A component that hangs its node under the battle view. Nothing in play calls OnInit; the
// other hooks do nothing.
class TargetEnterLocation : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("view", view);
  }
  // Stores `battleView` and re-parents this node under it; nothing for a null view.
  void OnInit(engine::Transform* battleView);
  void OnTargetActivate() {}
  void OnTargetEnter() {}
  void OnTargetDestroy() {}

  engine::Ref<engine::Transform> view;
};

// Template name -> target type number (-1 for scenery and carriers). Nothing in play reads it.
class TargetTypeManager {
 public:
  // The type of a template name; nothing for a name the table does not hold.
  static std::optional<int> TypeOf(const std::string& templateName);
  static std::size_t Count();
};
