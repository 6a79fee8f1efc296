#pragma once
// A floating currency word over the battle view: the coin or diamond icon and the amount,
// kept at its hit point's projection while "FloatTextAni" plays, then rising for 0.4 s and
// handed back to the run's text pool (kelvo::ObjectPool) under its currency type. Made by the
// pool from "UnPack/TextItem"; lives under the floating-word controller while it floats.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Tween/Tweener.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/data/Currency.h"

class TextItem : public engine::Component {
 public:
  static constexpr const char* FloatTextAni = "FloatTextAni";

  template <class V>
  void Visit(V& v) {
    v("currencyImg", currencyImg);
    v("currencyVaule", currencyVaule);
    v("dollar", dollar);
    v("diamond", diamond);
    v("rect", rect);
    v("mCamera", mCamera);
    v("ani", ani);
    v("width", width);
    v("Height", Height);
  }

  void OnDestroy() override;

  // Icon by type (1 coins, 2 diamonds; other types keep the icon), its native size, and the
  // amount in decimal. The type is also the pool the word goes back to.
  void SetItemInfo(const Currency& currency);
  // Shows the word over hitPos for the clip's length, then lets it rise and go back to the pool.
  void PalyFloatAni();

  engine::Ref<engine::Image> currencyImg;
  engine::Ref<engine::Text> currencyVaule;
  engine::Ref<engine::Sprite> dollar, diamond;
  engine::Ref<engine::Transform> rect;
  glm::vec3 hitPos{0.0f};  // world point the word follows
  engine::Ref<engine::Camera> mCamera;
  engine::Ref<engine::Animation> ani;
  float width = 0.0f, Height = 0.0f;  // canvas reference size
  std::int32_t type = 0;

 private:
  glm::vec3 Projected() const;
  engine::Transform* Rect() const;
  void Rise();
  void BackToPool();

  engine::TweenHandle tween_;
};
