#pragma once
// Floating tips over the battle view that follow a hit point on screen while their clip plays:
// the combo tip (`ComboItem`) then rises, hides and goes back to the free list of its
// floating-word controller, which made it and reuses it; the energy tip (`EnergonItem`) stays
// where its clip ended. Both live under the floating-word controller's object.
#include <glm/vec3.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Tween/Tweener.h"

class FightFloatingWordContrl;

// What the two tips share: the fields the controller hands over and the follow step.
class FloatingTipItem : public engine::Component {
 public:
  static constexpr const char* ComboTipsAni = "ComboTipsAni";

  template <class V>
  void Visit(V& v) {
    v("ani", ani);
    v("mCamera", mCamera);
    v("rect", rect);
    v("width", width);
    v("Height", Height);
  }

  void OnDestroy() override;

  engine::Ref<engine::Animation> ani;
  engine::Ref<engine::Camera> mCamera;
  engine::Ref<engine::Transform> rect;
  float width = 0.0f, Height = 0.0f;  // the area the tip is placed in (canvas reference size)
  engine::Ref<FightFloatingWordContrl> floatContrl;

 protected:
  // Shows the tip, plays its clip and keeps it over hitPos + (0, 1, 0) for the clip's length;
  // then runs `then` (when set).
  void FollowDuringClip(glm::vec3 hitPos, engine::Action<> then);
  // The viewport point of the followed point; (0.5, 0.5) without a camera.
  glm::vec3 Viewport() const;
  engine::Transform* Rect() const;

  glm::vec3 followed_{0.0f};
  engine::TweenHandle tween_;
};

class ComboItem : public FloatingTipItem {
 public:
  template <class V>
  void Visit(V& v) {
    FloatingTipItem::Visit(v);
  }
  void PalyFloatAni(glm::vec3 hitPos);

 private:
  void Rise();
  void BackToFreeList();
};

class EnergonItem : public FloatingTipItem {
 public:
  template <class V>
  void Visit(V& v) {
    FloatingTipItem::Visit(v);
  }
  void PalyFloatAni(glm::vec3 hitPos);
};
